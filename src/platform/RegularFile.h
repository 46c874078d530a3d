#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// Reading a file that another program, or a damaged folder, may have put anything
// at: a FIFO, a device, a folder, a link to itself or to nowhere. Opening never
// blocks and only a regular file of sensible size is ever read; everything else is
// "unusable". "Missing" is kept for a name that does not exist at all, because only
// then may a writer start from an empty value.
namespace RegularFile {

enum class State {
    Missing,
    Unusable,
    Good,
};

// Limits for the kinds of file in the data folder.
inline constexpr qint64 kSettingsMaxBytes = qint64(4) << 20;
inline constexpr qint64 kLedgerMaxBytes = qint64(32) << 20;
inline constexpr qint64 kLogMaxBytes = qint64(512) << 20;

struct Read
{
    State state = State::Missing;
    QByteArray bytes; // the whole file when Good
};

Read read(const QString &path, qint64 maxBytes);

// An open regular file of at most `maxBytes`, for readers that keep the descriptor
// (to compare while reading, or to check the file's identity afterwards).
class Handle
{
public:
    Handle(const QString &path, qint64 maxBytes);
    ~Handle();
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    State state() const { return m_state; }
    int fd() const { return m_fd; }
    const struct stat &identity() const { return m_identity; }
    // Hands the descriptor over; the handle no longer closes it.
    int release();

    // Reads what is left, up to the limit; false on a read error or a file that grew
    // past the limit.
    bool readRest(QByteArray &into);

private:
    State m_state = State::Missing;
    int m_fd = -1;
    qint64 m_maxBytes = 0;
    struct stat m_identity {};
};

// Whether a writer may put a new file at `path`: nothing there, or a regular file
// (a link to one included). A FIFO, a device, a folder or a broken or looping link
// is never replaced.
bool replaceable(const QString &path);

} // namespace RegularFile
