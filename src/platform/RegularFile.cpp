#include "platform/RegularFile.h"

#include "platform/StagedFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace RegularFile {

namespace {
// ENOENT from open also comes from a link to nowhere; only a name that is not there
// at all is missing.
State stateOfFailedOpen(const QByteArray &encoded)
{
    struct stat st {};
    if (errno == ENOENT && ::lstat(encoded.constData(), &st) != 0 && errno == ENOENT)
        return State::Missing;
    return State::Unusable;
}
}

Handle::Handle(const QString &path, qint64 maxBytes) : m_maxBytes(maxBytes)
{
    if (path.isEmpty())
        return;
    // Inside a batch of writes, a file already written in it reads as written.
    const QByteArray encoded = StagedFiles::readable(QFile::encodeName(path));
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    m_fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
        m_state = stateOfFailedOpen(encoded);
        return;
    }
    if (::fstat(m_fd, &m_identity) != 0 || !S_ISREG(m_identity.st_mode) || m_identity.st_size > maxBytes) {
        ::close(m_fd);
        m_fd = -1;
        m_state = State::Unusable;
        return;
    }
    m_state = State::Good;
}

Handle::~Handle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int Handle::release()
{
    return std::exchange(m_fd, -1);
}

bool Handle::readRest(QByteArray &into)
{
    if (m_fd < 0)
        return false;
    const qsizetype start = into.size();
    into.reserve(start + qsizetype(m_identity.st_size) + 1);
    for (;;) {
        if (into.size() - start > m_maxBytes)
            return false;
        const qsizetype used = into.size();
        const qsizetype room = qMax<qsizetype>(into.capacity() - used, 65536);
        into.resize(used + room);
        const ssize_t n = ::read(m_fd, into.data() + used, size_t(room));
        into.resize(used + qMax<ssize_t>(n, 0));
        if (n == 0)
            return into.size() - start <= m_maxBytes;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

Read read(const QString &path, qint64 maxBytes)
{
    Handle handle(path, maxBytes);
    Read result;
    result.state = handle.state();
    if (result.state != State::Good)
        return result;
    if (!handle.readRest(result.bytes)) {
        result.bytes.clear();
        result.state = State::Unusable;
    }
    return result;
}

bool replaceable(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::stat(encoded.constData(), &st) == 0)
        return S_ISREG(st.st_mode);
    return errno == ENOENT && ::lstat(encoded.constData(), &st) != 0 && errno == ENOENT;
}

} // namespace RegularFile
