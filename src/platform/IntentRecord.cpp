#include "platform/IntentRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IntentRecord {

namespace {
constexpr char kHeader[] = "hourloom intent 1";
constexpr char kEnd[] = "end";
constexpr char kPrefix[] = ".hourloom-intent-";
constexpr char kNextSuffix[] = ".next";

QMutex folderMutex;
QString &folderPath()
{
    static QString path;
    return path;
}

QByteArray idText(const FileId &id)
{
    return QByteArray::number(quint64(id.dev)) + ' ' + QByteArray::number(quint64(id.ino)) + ' '
           + (id.present ? "1" : "0");
}

std::optional<FileId> idFrom(const QList<QByteArray> &fields, qsizetype at)
{
    if (fields.size() < at + 3)
        return std::nullopt;
    bool okDev = false;
    bool okIno = false;
    FileId id;
    id.dev = dev_t(fields[at].toULongLong(&okDev));
    id.ino = ino_t(fields[at + 1].toULongLong(&okIno));
    id.present = fields[at + 2] == "1";
    if (!okDev || !okIno)
        return std::nullopt;
    return id;
}

QByteArray encode(const Contents &contents, bool ready)
{
    QByteArray text = QByteArray(kHeader) + '\n';
    for (const Placement &p : contents.placements)
        text += "place " + p.staged.toHex() + ' ' + p.target.toHex() + ' ' + idText(p.before) + '\n';
    if (const auto &pivot = contents.pivot) {
        text += "pivot " + pivot->file.toHex() + ' ' + pivot->staged.toHex() + ' ' + idText(pivot->before) + ' '
                + idText(pivot->ours) + '\n';
    }
    return ready ? text + kEnd + '\n' : text;
}

struct Parsed
{
    Contents contents;
    bool whole = false; // the end line was reached: the record was written completely
};

Parsed decode(const QByteArray &text)
{
    Parsed parsed;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != kHeader)
        return parsed;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (lines[i] == kEnd) {
            parsed.whole = true;
            return parsed;
        }
        if (fields.first() == "place" && fields.size() == 6) {
            if (const auto before = idFrom(fields, 3))
                parsed.contents.placements.append(
                    {QByteArray::fromHex(fields[1]), QByteArray::fromHex(fields[2]), *before});
        } else if (fields.first() == "pivot" && fields.size() == 9) {
            const auto before = idFrom(fields, 3);
            const auto ours = idFrom(fields, 6);
            if (before && ours)
                parsed.contents.pivot =
                    Pivot{QByteArray::fromHex(fields[1]), QByteArray::fromHex(fields[2]), *before, *ours};
        }
    }
    return parsed; // cut before its end: the action never reached its first rename
}

int writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    return 0;
}

void syncFolderOf(const QByteArray &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool present(const QByteArray &path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// Whether the action got past its point of no return: the log was swapped, or (with
// no log) a staged file is already in place. Before it, undoing is as whole as
// finishing, and it keeps true what a refused commit said: that nothing changed.
bool begun(const Contents &contents)
{
    if (contents.pivot)
        return pivotSwapped(*contents.pivot);
    return std::any_of(contents.placements.cbegin(), contents.placements.cend(),
                       [](const Placement &p) { return !present(p.staged); });
}

void undo(const Contents &contents, Recovery &recovery)
{
    for (const Placement &p : contents.placements) {
        if (present(p.staged) && ::unlink(p.staged.constData()) == 0)
            recovery.undone << QFile::decodeName(p.staged);
    }
    if (const auto &pivot = contents.pivot; pivot && FileId::at(pivot->staged) == pivot->ours)
        ::unlink(pivot->staged.constData());
}

// False when a rename failed: the record stays for the next launch.
bool finish(const Contents &contents, Recovery &recovery)
{
    bool whole = true;
    QSet<QByteArray> touched;
    for (const Placement &p : contents.placements) {
        if (!present(p.staged))
            continue; // placed before the crash
        if (FileId::at(p.target) != p.before) {
            // Written again since it was staged: the newer file wins.
            ::unlink(p.staged.constData());
            recovery.undone << QFile::decodeName(p.staged);
            continue;
        }
        if (::rename(p.staged.constData(), p.target.constData()) != 0) {
            whole = false;
            continue;
        }
        touched.insert(p.target);
        recovery.completed << QFile::decodeName(p.target);
    }
    for (const QByteArray &target : std::as_const(touched))
        syncFolderOf(target);
    // After the swap the staging name holds the log as it was before the edit.
    if (const auto &pivot = contents.pivot; pivot && FileId::at(pivot->staged) == pivot->before)
        ::unlink(pivot->staged.constData());
    return whole;
}
} // namespace

FileId FileId::at(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return FileId{};
    return FileId{st.st_dev, st.st_ino, true};
}

void setFolder(const QString &folder)
{
    const QMutexLocker lock(&folderMutex);
    folderPath() = folder;
}

QString folder()
{
    const QMutexLocker lock(&folderMutex);
    return folderPath();
}

QByteArray newPath()
{
    const QString dir = folder();
    if (dir.isEmpty())
        return QByteArray();
    return QFile::encodeName(dir) + '/' + kPrefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

int write(const QByteArray &path, const Contents &contents, bool ready)
{
    const QByteArray next = path + kNextSuffix;
    const int fd = ::open(next.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, encode(contents, ready));
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(next.constData(), path.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(next.constData());
        return error;
    }
    syncFolderOf(path);
    return 0;
}

void remove(const QByteArray &path)
{
    if (!path.isEmpty())
        ::unlink(path.constData());
}

bool pivotSwapped(const Pivot &pivot)
{
    // Each identity compared is of a file still linked under one of the two names (the
    // old log stays at the staging name until the action's record is gone), so no
    // newer file can have taken its number.
    if (FileId::at(pivot.file) == pivot.ours)
        return true;
    const FileId staged = FileId::at(pivot.staged);
    if (staged == pivot.before)
        return true; // swapped; the tracker has replaced the log since
    if (staged == pivot.ours)
        return false;
    // Neither name holds ours: a plain rename (no exchange on this file system) put it
    // in place, and the tracker has replaced it since.
    return !staged.present && FileId::at(pivot.file) != pivot.before;
}

Recovery recoverAll()
{
    Recovery recovery;
    const QString dir = folder();
    if (dir.isEmpty())
        return recovery;
    const QStringList names = QDir(dir).entryList({QString::fromLatin1(kPrefix) + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QByteArray path = QFile::encodeName(dir + u'/' + name);
        if (name.endsWith(QLatin1String(kNextSuffix))) {
            ::unlink(path.constData()); // never took its record's place
            continue;
        }
        QFile file(QFile::decodeName(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const Parsed parsed = decode(file.read(1 << 20));
        file.close();
        const bool forward = parsed.whole && begun(parsed.contents);
        if (!forward)
            undo(parsed.contents, recovery);
        else if (!finish(parsed.contents, recovery)) {
            recovery.kept << QFile::decodeName(path);
            continue;
        }
        ::unlink(path.constData());
    }
    return recovery;
}

bool outsideFolder(const QByteArray &path)
{
    const QString dir = folder();
    if (dir.isEmpty())
        return false;
    const QString file = QFile::decodeName(path);
    return !file.startsWith(dir + u'/');
}

} // namespace IntentRecord
