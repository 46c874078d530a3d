#include "platform/AtomicFile.h"

#include "platform/CheckedFileSink.h"
#include "platform/RegularFile.h"
#include "platform/StagedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
AtomicFile::FaultHook &faultHook()
{
    static AtomicFile::FaultHook hook;
    return hook;
}

thread_local std::optional<AtomicFile::Failure> lastWriteFailure;
thread_local int quietDepth = 0;

bool failed(const QString &path, int error)
{
    if (quietDepth == 0)
        lastWriteFailure = AtomicFile::Failure{path, error};
    StagedFiles::noteFailure(QFile::encodeName(path), error);
    return false;
}

// A link is written through, as before: the file it leads to is the one replaced.
QString finalPath(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

// The temporary sibling: created exclusively (never an existing file, never through
// a link), removed again unless it took the target's place.
class Sibling
{
public:
    explicit Sibling(const QString &target, const std::function<void(const QByteArray &)> &beforeOpen = {})
    {
        const QFileInfo info(target);
        // The name is cut so that even a target at the longest name the file system
        // allows has a sibling; it only has to be unique, not readable.
        const QByteArray stem = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()).left(200);
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_path = stem + ".save-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
            if (beforeOpen)
                beforeOpen(m_path);
            m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        m_error = m_fd < 0 ? errno : 0;
    }
    ~Sibling()
    {
        closeFd();
        if (!m_path.isEmpty() && !m_placed)
            ::unlink(m_path.constData());
    }
    Sibling(const Sibling &) = delete;
    Sibling &operator=(const Sibling &) = delete;

    int fd() const { return m_fd; }
    int openError() const { return m_error; }

    // The old file's permissions carry over; a new file keeps what the umask gave it.
    void takeModeOf(const QByteArray &target) const
    {
        struct stat st {};
        if (::stat(target.constData(), &st) == 0)
            ::fchmod(m_fd, st.st_mode & 07777);
    }

    int closeFd()
    {
        if (m_fd < 0)
            return 0;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

    // The batch takes the file over: it is no longer removed here.
    QByteArray handOver()
    {
        m_placed = true;
        return m_path;
    }

    int placeAt(const QByteArray &target)
    {
        if (::rename(m_path.constData(), target.constData()) != 0)
            return errno;
        m_placed = true;
        return 0;
    }

private:
    QByteArray m_path;
    int m_fd = -1;
    int m_error = 0;
    bool m_placed = false;
};
}

bool AtomicFile::write(const QString &path, const QByteArray &bytes)
{
    return writeWith(path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}

bool AtomicFile::writeNow(const QString &path, const QByteArray &bytes)
{
    const StagedFiles::Suspended outside;
    return write(path, bytes);
}

bool AtomicFile::writeWith(const QString &path, const Producer &produce)
{
    if (quietDepth == 0)
        lastWriteFailure.reset();
    // Never put a file in place of a FIFO, a device or a folder, nor resolve a link
    // that loops or leads nowhere.
    if (!RegularFile::replaceable(path))
        return failed(path, EISDIR);
    const QByteArray target = QFile::encodeName(finalPath(path));

    std::function<void(const QByteArray &)> announce;
    if (StagedFiles::active() && IntentRecord::outsideFolder(target))
        announce = [&target](const QByteArray &name) { StagedFiles::announce(target, name); };
    Sibling sibling(QFile::decodeName(target), announce);
    if (sibling.fd() < 0)
        return failed(path, sibling.openError());
    sibling.takeModeOf(target);

    CheckedFileSink sink(sibling.fd());
    const bool produced = produce(sink);
    if (!sink.finish())
        return failed(path, sink.error());
    if (!produced)
        return failed(path, 0);
    if (faultHook() && faultHook()(path))
        return failed(path, EIO);
    if (const int error = sibling.closeFd())
        return failed(path, error);
    if (StagedFiles::active()) {
        StagedFiles::add(QFile::encodeName(path), target, sibling.handOver());
        return true;
    }
    if (const int error = sibling.placeAt(target))
        return failed(path, error);
    syncFolder(QFileInfo(QFile::decodeName(target)).absolutePath());
    return true;
}

std::optional<AtomicFile::Failure> AtomicFile::lastFailure()
{
    return lastWriteFailure;
}

void AtomicFile::blame(const QString &path, int error)
{
    failed(path, error);
}

AtomicFile::Quiet::Quiet()
{
    ++quietDepth;
}

AtomicFile::Quiet::~Quiet()
{
    Q_ASSERT(quietDepth > 0);
    --quietDepth;
}

AtomicFile::Batch::Optional::Optional()
{
    StagedFiles::tolerate(true);
}

AtomicFile::Batch::Optional::~Optional()
{
    StagedFiles::tolerate(false);
}

AtomicFile::Batch::Batch() : m_joined(StagedFiles::open())
{
    // What this action reports is about its own writes, never an earlier one's.
    if (!m_joined && quietDepth == 0)
        lastWriteFailure.reset();
}

AtomicFile::Batch::~Batch()
{
    StagedFiles::close();
}

bool AtomicFile::Batch::failed() const
{
    return m_failure.has_value() || StagedFiles::failed();
}

std::optional<AtomicFile::Failure> AtomicFile::Batch::failure() const
{
    if (m_failure)
        return m_failure;
    if (const auto staged = StagedFiles::failure())
        return Failure{QFile::decodeName(staged->path), staged->error};
    return std::nullopt;
}

bool AtomicFile::Batch::changedAny() const
{
    return !m_replaced.isEmpty() || m_pivoted || StagedFiles::pivoted();
}

bool AtomicFile::Batch::commit()
{
    if (m_joined)
        return !failed();
    m_pivoted = StagedFiles::pivoted();
    if (failed()) {
        m_failure = failure();
        // The log already moved: the files staged before the failure still follow it.
        if (!m_pivoted)
            StagedFiles::discard();
        else
            StagedFiles::placeAll();
        return false;
    }
    const StagedFiles::Placed placed = StagedFiles::placeAll();
    for (const QByteArray &target : placed.targets)
        m_replaced << QFile::decodeName(target);
    m_leftForLaunch = placed.leftForLaunch;
    if (placed.error != 0) {
        m_failure = Failure{QFile::decodeName(placed.failedTarget), placed.error};
        lastWriteFailure = m_failure;
        return false;
    }
    return true;
}

int AtomicFile::Batch::beforeLogSwap(const IntentRecord::Pivot &pivot)
{
    return StagedFiles::beforePivot(pivot);
}

void AtomicFile::Batch::logSwapTakenBack()
{
    StagedFiles::pivotTakenBack();
}

bool AtomicFile::Batch::holdsLogSwap()
{
    return StagedFiles::pivoted();
}

void AtomicFile::startAction()
{
    if (quietDepth == 0)
        lastWriteFailure.reset();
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
