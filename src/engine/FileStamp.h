#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

// What a file was when the engine last read it: enough to know, without reading it
// again, that it still holds the same bytes. A rename over it gives a new inode and
// a write in place new times. File times come from a coarse clock and some file
// systems keep them to the second, so a file changed shortly before it was read may
// change again without its times moving: like a racily clean index entry in git, such
// a file counts as changed until it is clearly older than the read.
class FileStamp
{
public:
    // How long after a change a file's times may still fail to show the next one.
    static constexpr qint64 kRacyNs = qint64(2'000'000'000);
    // For tests that make sure every change gives a new identity: a shorter wait.
    static void setRacyNsForTesting(qint64 ns);

    FileStamp() = default;
    // The file at `path` now, taken as read from this moment on.
    static FileStamp of(const QString &path);
    // The file behind an open descriptor, read from `readAtNs` on.
    static FileStamp of(const struct stat &identity, qint64 readAtNs);
    // The wall clock, in nanoseconds: the moment a read begins.
    static qint64 nowNs();

    // True when a fresh look at the file, `now`, shows the same file as this stamp,
    // and this stamp was taken long enough after its last change to trust that.
    bool stillHolds(const FileStamp &now) const;
    bool isEmpty() const { return !m_taken; }
    // What sameFile() compares, as bytes for a key: empty when there is no file.
    QByteArray identity() const;

private:
    bool sameFile(const FileStamp &other) const;

    bool m_taken = false;
    bool m_exists = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    off_t m_size = 0;
    mode_t m_mode = 0;
    qint64 m_modifiedNs = 0;
    qint64 m_changedNs = 0;
    qint64 m_readAtNs = 0;
};
