/*
 * Records a file's stat fields with the time its read began, and later decides from a fresh stamp
 * whether the content can be reused. The older stamp is the one asked, and its own read time
 * decides whether its file times were settled.
 */
#include "engine/FileStamp.h"

#include <QFile>
#include <atomic>
#include <ctime>

namespace {

// Atomic because a test may change the margin while another thread compares stamps.
std::atomic<qint64> racyNs{FileStamp::kRacyNs};

qint64 ns(const struct timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

qint64 FileStamp::nowNs()
{
    struct timespec t {};
    clock_gettime(CLOCK_REALTIME, &t);
    return ns(t);
}

void FileStamp::setRacyNsForTesting(qint64 ns)
{
    racyNs = ns;
}

FileStamp FileStamp::of(const QString &path)
{
    // The clock is read before stat(), so a change landing between the two looks recent and is
    // doubted.
    const qint64 readAt = nowNs();
    struct stat st {};
    // Any stat() failure counts as a missing file, not only an absent path.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        FileStamp missing;
        missing.m_taken = true;
        missing.m_readAtNs = readAt;
        return missing;
    }
    return of(st, readAt);
}

FileStamp FileStamp::of(const struct stat &st, qint64 readAtNs)
{
    FileStamp s;
    s.m_taken = true;
    s.m_exists = true;
    s.m_device = st.st_dev;
    s.m_inode = st.st_ino;
    s.m_size = st.st_size;
    s.m_mode = st.st_mode;
    s.m_modifiedNs = ns(st.st_mtim);
    s.m_changedNs = ns(st.st_ctim);
    s.m_readAtNs = readAtNs;
    return s;
}

bool FileStamp::sameFile(const FileStamp &o) const
{
    if (m_exists != o.m_exists)
        return false;
    return !m_exists
        || (m_device == o.m_device && m_inode == o.m_inode && m_size == o.m_size && m_mode == o.m_mode
            && m_modifiedNs == o.m_modifiedNs && m_changedNs == o.m_changedNs);
}

// Six 64-bit fields in native byte order, 48 bytes in all. The read time is left out, so reading
// an unchanged file twice gives the same key.
QByteArray FileStamp::identity() const
{
    if (!m_exists)
        return QByteArray();
    QByteArray id;
    for (const qint64 field : {qint64(m_device), qint64(m_inode), qint64(m_size), qint64(m_mode), m_modifiedNs, m_changedNs})
        id.append(reinterpret_cast<const char *>(&field), sizeof field);
    return id;
}

// With the 2 s margin, a file changed at 10 s and read at 11 s is doubted, since 10 is not below
// 9; read at 13 s it holds, since 10 is below 11. Waiting does not help a doubted stamp: only a
// new read with a later time does.
bool FileStamp::stillHolds(const FileStamp &now) const
{
    if (!m_taken || !now.m_taken || !sameFile(now))
        return false;
    // A missing file has no times to trust or doubt.
    return !m_exists || qMax(m_modifiedNs, m_changedNs) < m_readAtNs - racyNs.load(std::memory_order_relaxed);
}
