/*
 * Mounts a tmpfs on each folder, fills it through one filler file and frees it by deleting that
 * file. A failed setup leaves its reason in `m_reason`, which is what isMounted() tests.
 */
#include "support/FullDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
const char *kFiller = "/.filler";

QByteArray fillerPath(const QString &folder)
{
    return QFile::encodeName(folder) + kFiller;
}
}

FullDisk::FullDisk(const QStringList &folders, qint64 bytes)
{
    if (::geteuid() != 0) {
        m_reason = QStringLiteral("mounting a small tmpfs needs root; the file-size limit rows cover this case");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    for (const QString &folder : folders) {
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
            // Folders mounted before the failure stay in `m_mounted`, so the destructor still
            // unmounts them.
            m_reason = QStringLiteral("could not mount a tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted << folder;
    }
}

FullDisk::~FullDisk()
{
    // Detaching works even while files there are still open.
    for (const QString &folder : m_mounted)
        ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

void FullDisk::fillLeaving(qint64 bytes)
{
    for (const QString &folder : m_mounted) {
        const int fd = ::open(fillerPath(folder).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        static const QByteArray page(4096, 'f');
        // Writes whole pages until the file system refuses more.
        while (::write(fd, page.constData(), size_t(page.size())) > 0) {}
        struct statvfs fs {};
        ::fstatvfs(fd, &fs);
        const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
        const qint64 size = ::lseek(fd, 0, SEEK_END);
        // Gives back only the shortfall: with 0 free, 8192 wanted and a filler of 1048576, it is
        // cut to 1040384.
        if (free < bytes)
            ::ftruncate(fd, qMax<qint64>(0, size - (bytes - free)));
        ::close(fd);
    }
}

void FullDisk::drain()
{
    // The mounts stay, so fillLeaving() can be called again.
    for (const QString &folder : m_mounted)
        ::unlink(fillerPath(folder).constData());
}
