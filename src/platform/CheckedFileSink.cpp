#include "platform/CheckedFileSink.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
// Small writes (a PDF writer's many short pieces) are gathered; large ones go straight through.
constexpr qsizetype kBufferBytes = 64 * 1024;
}

CheckedFileSink::CheckedFileSink(int fd) : m_fd(fd)
{
    m_buffer.reserve(kBufferBytes);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 CheckedFileSink::readData(char *, qint64)
{
    return -1;
}

qint64 CheckedFileSink::writeData(const char *data, qint64 size)
{
    if (m_error != 0)
        return -1;
    if (m_buffer.size() + size > kBufferBytes && !drain())
        return -1;
    if (size >= kBufferBytes) {
        if (!writeAll(data, size))
            return -1;
    } else {
        m_buffer.append(data, size);
    }
    m_written += size;
    return size;
}

bool CheckedFileSink::finish()
{
    if (m_error != 0 || !drain())
        return false;
    while (::fsync(m_fd) != 0) {
        if (errno != EINTR)
            return fail(errno);
    }
    return true;
}

bool CheckedFileSink::drain()
{
    const bool ok = writeAll(m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return ok;
}

bool CheckedFileSink::writeAll(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        // A write the kernel accepted only in part is retried for the rest; the retry
        // then reports why (ENOSPC, EFBIG) instead of leaving the file short.
        if (n == 0)
            return fail(EIO);
        data += n;
        size -= n;
    }
    return true;
}

bool CheckedFileSink::fail(int error)
{
    if (m_error == 0)
        m_error = error;
    setErrorString(QString::fromLocal8Bit(strerror(error)));
    return false;
}
