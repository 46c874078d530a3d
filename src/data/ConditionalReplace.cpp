#include "data/ConditionalReplace.h"

#include "data/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ConditionalReplace {

namespace {
Hook &hook()
{
    static Hook h;
    return h;
}

void notify(Moment moment)
{
    if (hook())
        hook()(moment);
}

// Per process, so that two writers staging beside the same file never share a name.
QString stagingPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".edit-")
        + QString::number(::getpid());
}

struct Snapshot
{
    bool present = false;
    struct stat identity {};
    QByteArray bytes;
};

// The file's bytes together with the identity of the very file they came from.
std::optional<Snapshot> snapshot(const QByteArray &encodedPath)
{
    const int fd = ::open(encodedPath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional<Snapshot>(Snapshot{}) : std::nullopt;
    Snapshot result;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        result.present = true;
        result.identity = st;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0)
                break;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                ok = false;
                break;
            }
            result.bytes.append(buffer, n);
        }
    }
    ::close(fd);
    return ok ? std::optional<Snapshot>(std::move(result)) : std::nullopt;
}

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Inode numbers can be reused once a replaced file is gone, so size and times count too.
bool stillSameFile(const QByteArray &encodedPath, const Snapshot &seen)
{
    struct stat st {};
    const struct stat &was = seen.identity;
    return ::stat(encodedPath.constData(), &st) == 0 && st.st_dev == was.st_dev && st.st_ino == was.st_ino
        && st.st_size == was.st_size && sameTime(st.st_mtim, was.st_mtim) && sameTime(st.st_ctim, was.st_ctim);
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
}

Outcome replaceIfUnchanged(const QString &path, const QByteArray &expected, const QByteArray &bytes)
{
    if (path.isEmpty())
        return Outcome::Failed;
    const QString staged = stagingPath(path);
    if (!AtomicFile::write(staged, bytes)) {
        QFile::remove(staged);
        return Outcome::Failed;
    }
    notify(Moment::Staged);

    const QByteArray target = QFile::encodeName(path);
    const QByteArray stagedName = QFile::encodeName(staged);
    const std::optional<Snapshot> current = snapshot(target);
    if (!current || !current->present || current->bytes != expected) {
        ::unlink(stagedName.constData());
        return current ? Outcome::Changed : Outcome::Failed;
    }
    notify(Moment::Checked);

    // A rename by someone else since the snapshot leaves its bytes unseen: start over.
    if (!stillSameFile(target, *current)) {
        ::unlink(stagedName.constData());
        return Outcome::Changed;
    }
    if (::rename(stagedName.constData(), target.constData()) != 0) {
        ::unlink(stagedName.constData());
        return Outcome::Failed;
    }
    syncFolder(QFileInfo(path).absolutePath());
    return Outcome::Replaced;
}

void setHookForTesting(Hook h)
{
    hook() = std::move(h);
}

} // namespace ConditionalReplace
