#pragma once

#include <QByteArray>
#include <QIODevice>

// A write-only device over an open file descriptor that remembers the first failed
// write. Producers that ignore what write() returns (QPdfWriter does) still cannot
// make a short file pass for a whole one: the owner asks finish() before it uses
// the file, and finish() fails once any byte did not reach the kernel, or the kernel
// could not make them durable.
class CheckedFileSink final : public QIODevice
{
public:
    explicit CheckedFileSink(int fd);

    bool isSequential() const override { return true; }

    // Hands what is still buffered to the kernel and syncs the file. False when any
    // write, or the sync, failed; error() then holds its errno.
    bool finish();
    int error() const { return m_error; }
    qint64 written() const { return m_written; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool drain();
    bool writeAll(const char *data, qint64 size);
    bool fail(int error);

    int m_fd = -1;
    int m_error = 0;
    qint64 m_written = 0;
    QByteArray m_buffer;
};
