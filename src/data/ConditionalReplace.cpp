#include "data/ConditionalReplace.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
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

// A link is written through, as every other store writes: the file it leads to is
// read, compared and swapped, and the link stays a link.
QString realPath(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

// Per process, so that two writers staging beside the same file never share a name.
QString stagingPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".edit-")
        + QString::number(::getpid());
}

IntentRecord::FileId idOf(const struct stat &st)
{
    return IntentRecord::FileId{st.st_dev, st.st_ino, true};
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<struct stat> identityAt(const QByteArray &encodedPath)
{
    struct stat st {};
    if (::lstat(encodedPath.constData(), &st) != 0)
        return std::nullopt;
    return st;
}

// The file's bytes and the identity of the very file they came from. The file stays
// open meanwhile, so that its inode number cannot pass to a newer file.
class Snapshot
{
public:
    Snapshot(const QString &path, qint64 maxBytes) : m_file(path, maxBytes)
    {
        m_missing = m_file.state() == RegularFile::State::Missing;
        m_ok = m_file.state() == RegularFile::State::Good && m_file.readRest(m_bytes);
    }
    Snapshot(const Snapshot &) = delete;
    Snapshot &operator=(const Snapshot &) = delete;

    bool ok() const { return m_ok; }
    bool missing() const { return m_missing; }
    const QByteArray &bytes() const { return m_bytes; }
    const struct stat &identity() const { return m_file.identity(); }

    // Same file, and not written in place since it was read.
    bool matches(const std::optional<struct stat> &now) const
    {
        const struct stat &read = identity();
        return now && sameFile(*now, read) && now->st_size == read.st_size
            && now->st_mtim.tv_sec == read.st_mtim.tv_sec && now->st_mtim.tv_nsec == read.st_mtim.tv_nsec;
    }

private:
    RegularFile::Handle m_file;
    bool m_ok = false;
    bool m_missing = false;
    QByteArray m_bytes;
};

enum class Swap { Done, Unsupported, Failed };

Swap exchange(const QByteArray &a, const QByteArray &b)
{
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0)
        return Swap::Done;
    return errno == EINVAL || errno == ENOSYS || errno == ENOTSUP ? Swap::Unsupported : Swap::Failed;
}

Outcome finish(const QByteArray &staged, const QString &path, Outcome outcome)
{
    if (outcome != Outcome::Replaced)
        AtomicFile::Batch::logSwapTakenBack();
    if (outcome != Outcome::Replaced || !AtomicFile::Batch::holdsLogSwap())
        ::unlink(staged.constData());
    if (outcome == Outcome::Replaced)
        AtomicFile::syncFolder(QFileInfo(path).absolutePath());
    return outcome;
}

// Swaps the staged file in and makes sure what it swapped out was `read`. When another
// writer got in first, its file is swapped back while the name still holds ours.
Outcome swapIn(const QByteArray &staged, const QByteArray &target, const QString &path, const Snapshot &read)
{
    const std::optional<struct stat> ours = identityAt(staged);
    if (!ours)
        return finish(staged, path, Outcome::Failed);
    // Inside an action that writes other files too, the swap is its point of no return:
    // the record that lets the next launch finish or undo it is written first.
    const IntentRecord::Pivot pivot{target, staged, idOf(read.identity()), idOf(*ours)};
    if (const int error = AtomicFile::Batch::beforeLogSwap(pivot)) {
        AtomicFile::blame(path, error);
        return finish(staged, path, Outcome::Failed);
    }
    notify(Moment::Swapping);
    switch (exchange(staged, target)) {
    case Swap::Unsupported:
        if (::rename(staged.constData(), target.constData()) == 0)
            return finish(staged, path, Outcome::Replaced);
        AtomicFile::blame(path, errno);
        return finish(staged, path, Outcome::Failed);
    case Swap::Failed:
        AtomicFile::blame(path, errno);
        return finish(staged, path, Outcome::Failed);
    case Swap::Done:
        break;
    }
    const std::optional<struct stat> displaced = identityAt(staged);
    if (displaced && sameFile(*displaced, read.identity()))
        return finish(staged, path, Outcome::Replaced);
    // Another writer's file went out in our place: it goes back while the name still
    // holds ours, and the caller starts over from it.
    const std::optional<struct stat> current = identityAt(target);
    if (current && sameFile(*current, *ours) && exchange(staged, target) == Swap::Done)
        return finish(staged, path, Outcome::Changed);
    // A third write landed on ours in between; whatever is at the name now stays.
    return finish(staged, path, Outcome::Failed);
}
}

Outcome replaceIfUnchanged(const QString &givenPath, const QByteArray &expected, const QByteArray &bytes)
{
    if (!RegularFile::replaceable(givenPath))
        return Outcome::Failed;
    const QString path = realPath(givenPath);
    const QString stagedPath = stagingPath(path);
    const QByteArray staged = QFile::encodeName(stagedPath);
    if (!AtomicFile::writeNow(stagedPath, bytes)) {
        if (const auto failure = AtomicFile::lastFailure())
            AtomicFile::blame(path, failure->error);
        return finish(staged, path, Outcome::Failed);
    }
    notify(Moment::Staged);

    const QByteArray target = QFile::encodeName(path);
    const Snapshot current(path, RegularFile::kLogMaxBytes);
    if (!current.ok())
        return finish(staged, path, current.missing() ? Outcome::Changed : Outcome::Failed);
    if (current.bytes() != expected)
        return finish(staged, path, Outcome::Changed);
    notify(Moment::Checked);

    // Someone replaced the file since it was read: its new bytes are unseen.
    if (!current.matches(identityAt(target)))
        return finish(staged, path, Outcome::Changed);
    return swapIn(staged, target, path, current);
}

void setHookForTesting(Hook h)
{
    hook() = std::move(h);
}

} // namespace ConditionalReplace
