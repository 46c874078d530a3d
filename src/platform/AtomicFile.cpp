#include "platform/AtomicFile.h"

#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
AtomicFile::FaultHook &faultHook()
{
    static AtomicFile::FaultHook hook;
    return hook;
}
}

bool AtomicFile::write(const QString &path, const QByteArray &bytes)
{
    return writeWith(path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}

bool AtomicFile::writeWith(const QString &path, const Producer &produce)
{
    // Never put a file in place of a FIFO, a device or a folder, nor resolve a link
    // that loops or leads nowhere.
    if (!RegularFile::replaceable(path))
        return false;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The fault seam fails the write at its very end, after the content was made.
    if (!produce(file) || (faultHook() && faultHook()(path))) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

void AtomicFile::setFaultHookForTesting(FaultHook hook)
{
    faultHook() = std::move(hook);
}

void AtomicFile::syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // EINVAL on some file systems: nothing more to do there
    ::close(fd);
}
