#include "platform/UserDefaults.h"

#include "platform/AtomicFile.h"
#include "platform/ProcessAlive.h"
#include "platform/RegularFile.h"
#include "platform/SettingsText.h"
#include "platform/StorageCategory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace UserDefaults {

namespace {
// One private folder for the run: the settings of an unusable location, and the
// working copies of usable ones.
// Named with the process number, so that a later launch can tell a folder whose run
// was killed (and never removed it) from one in use.
QString privateFolderTemplate()
{
    return QDir::tempPath() + QStringLiteral("/hourloom-settings-%1-XXXXXX").arg(QCoreApplication::applicationPid());
}

QString privatePath(const QString &path, const QString &suffix)
{
    static QTemporaryDir folder(privateFolderTemplate());
    if (!folder.isValid())
        return QString(); // QSettings without a file: reads give defaults, writes go nowhere
    return folder.filePath(QString::number(qHash(path), 16) + suffix);
}

void sayOnce(const QString &path, const char *why)
{
    static QMutex mutex;
    static QSet<QString> said;
    const QMutexLocker lock(&mutex);
    if (said.contains(path))
        return;
    said.insert(path);
    qCWarning(lcStorage, "Settings file %s %s; starting on defaults for this run, leaving it untouched, and taking it "
             "for no first launch (no welcome, login item, tracking reminder or migration offer)",
             qUtf8Printable(path), why);
}

// QSettings writes its file through QSaveFile, which puts a cut file in place when
// the last flush fails (a full disk). So QSettings works on a private copy, and the
// copy's bytes reach the real file only through the checked atomic write.
struct Mirror
{
    QString copy;
    QByteArray onDisk; // the real file's bytes, as last read or written
    QByteArray unsaved; // the copy's bytes whose write last failed
    struct stat seen {};
    bool known = false;
    bool failureSaid = false;
};

QMutex mirrorMutex;
QHash<QString, Mirror> mirrors;

bool sameStamp(const struct stat &a, const struct stat &b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

struct stat stampOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The copy follows the real file whenever the real file changed since we last saw it.
// None when the copy cannot be made: QSettings then uses the real file directly.
std::optional<QString> followReal(const QString &path)
{
    const QMutexLocker lock(&mirrorMutex);
    const AtomicFile::Quiet quiet;
    Mirror &mirror = mirrors[path];
    if (mirror.copy.isEmpty())
        mirror.copy = privatePath(path, QStringLiteral(".copy.conf"));
    if (mirror.copy.isEmpty())
        return std::nullopt;
    const struct stat now = stampOf(path);
    if (mirror.known && sameStamp(now, mirror.seen))
        return mirror.copy;
    const RegularFile::Read real = RegularFile::read(path, RegularFile::kSettingsMaxBytes);
    if (real.state == RegularFile::State::Unusable || !AtomicFile::writeNow(mirror.copy, real.bytes))
        return std::nullopt;
    mirror.onDisk = real.bytes;
    mirror.unsaved.clear();
    mirror.seen = now;
    mirror.known = true;
    return mirror.copy;
}

// Qt keeps what it read of a file by its name, so each reading of given bytes gets
// a name of its own that no cached reading knows. False when they could not be
// put anywhere to be read.
bool readFresh(const QString &path, const QByteArray &bytes, const std::function<void(const QSettings &)> &look)
{
    static std::atomic<quint64> serial{0};
    const AtomicFile::Quiet quiet;
    const QString scratch = privatePath(path, QStringLiteral(".check-%1.conf").arg(++serial));
    if (scratch.isEmpty() || !AtomicFile::writeNow(scratch, bytes))
        return false;
    {
        const QSettings reading(scratch, QSettings::IniFormat);
        look(reading);
    }
    QFile::remove(scratch);
    return true;
}

// Qt's writer can leave the copy cut and still report success, so the copy is read
// back afresh and must hold exactly what the live settings hold.
bool holdsAll(const QString &path, const QByteArray &bytes, const QSettings &live)
{
    bool same = false;
    readFresh(path, bytes, [&](const QSettings &check) {
        const QStringList keys = live.allKeys();
        same = check.status() == QSettings::NoError && check.allKeys().size() == keys.size();
        for (qsizetype i = 0; same && i < keys.size(); ++i)
            same = check.contains(keys[i]) && check.value(keys[i]) == live.value(keys[i]);
    });
    return same;
}

// Qt reads nearly any bytes as settings, most of them as settings without keys: a
// damaged file would pass for a first launch and be written over with defaults.
bool holdsSettings(const QString &path, const QByteArray &bytes)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> lastGood; // the run's own writes are read back at every open
    const QMutexLocker lock(&mutex);
    if (const auto known = lastGood.constFind(path); known != lastGood.cend() && *known == bytes)
        return true;
    if (!SettingsText::wellFormed(bytes))
        return false;
    bool formatError = false; // when no reading can be made, the text alone decides
    readFresh(path, bytes, [&](const QSettings &reading) { formatError = reading.status() == QSettings::FormatError; });
    if (formatError)
        return false;
    lastGood.insert(path, bytes);
    return true;
}

// What stands at the settings file's name. A missing file is fine: the first write
// creates it.
enum class Kind { usable, notAFile, damaged };

Kind kindOf(const QString &path)
{
    const RegularFile::Read real = RegularFile::read(path, RegularFile::kSettingsMaxBytes);
    switch (real.state) {
    case RegularFile::State::Missing:
        return Kind::usable;
    case RegularFile::State::Unusable:
        return Kind::notAFile;
    case RegularFile::State::Good:
        break;
    }
    return holdsSettings(path, real.bytes) ? Kind::usable : Kind::damaged;
}

// Says so, once per file, when the file cannot be used.
bool usable(const QString &path)
{
    switch (kindOf(path)) {
    case Kind::usable:
        return true;
    case Kind::notAFile:
        sayOnce(path, "is not a regular file of usable size");
        return false;
    case Kind::damaged:
        sayOnce(path, "holds no settings text (its content is damaged)");
        return false;
    }
    return false;
}

void publish(const QString &path, const QSettings &live)
{
    const QMutexLocker lock(&mirrorMutex);
    Mirror &mirror = mirrors[path];
    const RegularFile::Read settled = RegularFile::read(live.fileName(), RegularFile::kSettingsMaxBytes);
    if (settled.state != RegularFile::State::Good || settled.bytes == mirror.onDisk || settled.bytes == mirror.unsaved)
        return;
    if (!holdsAll(path, settled.bytes, live)) {
        mirror.known = false; // the next open starts again from the real file
        qCWarning(lcStorage, "Couldn't save settings file %s: its new content could not be written whole; it keeps what it held",
                 qUtf8Printable(path));
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (AtomicFile::writeNow(path, settled.bytes)) {
        mirror.onDisk = settled.bytes;
        mirror.seen = stampOf(path);
        mirror.unsaved.clear();
        mirror.failureSaid = false;
        return;
    }
    // The real file is as it was, so the copy keeps serving the new values for the
    // rest of the run. Said once per spell of failures; the next change tries again,
    // a mere reading does not.
    mirror.unsaved = settled.bytes;
    if (!mirror.failureSaid) {
        const int error = AtomicFile::lastFailure() ? AtomicFile::lastFailure()->error : 0;
        qCWarning(lcStorage, "Couldn't save settings file %s (%s); it keeps what it held, and this run keeps the new values",
                 qUtf8Printable(path), error ? std::strerror(error) : "unknown cause");
        mirror.failureSaid = true;
    }
}

// When not even the working copy can be written (its disk is full too), the values
// are read from the real file into settings of this run only: a change then stays in
// memory and never reaches the real file through Qt's writer.
std::unique_ptr<QSettings> detachedFrom(const QString &path)
{
    qCWarning(lcStorage, "Settings file %s: no working copy could be made; changes in this run are not saved",
             qUtf8Printable(path));
    auto settings = std::make_unique<QSettings>(privatePath(path, QStringLiteral(".conf")), QSettings::IniFormat);
    const QSettings real(path, QSettings::IniFormat);
    for (const QString &key : real.allKeys())
        settings->setValue(key, real.value(key));
    return settings;
}

class MirroredSettings final : public QSettings
{
public:
    MirroredSettings(const QString &path, const QString &copy) : QSettings(copy, QSettings::IniFormat), m_path(path)
    {
    }
    ~MirroredSettings() override
    {
        sync();
        publish(m_path, *this);
    }

private:
    QString m_path;
};
}

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Hourloom/HourloomV2.conf");
}

std::unique_ptr<QSettings> open()
{
    const QString path = filePath();
    if (!usable(path))
        return std::make_unique<QSettings>(privatePath(path, QStringLiteral(".conf")), QSettings::IniFormat);
    if (const std::optional<QString> copy = followReal(path))
        return std::make_unique<MirroredSettings>(path, *copy);
    return detachedFrom(path);
}

bool fileUnusable()
{
    return !usable(filePath());
}

QStringList sweepPrivateFolders()
{
    static const QRegularExpression ours(QStringLiteral("^hourloom-settings-([0-9]+)-[A-Za-z0-9]{6}$"));
    QStringList swept;
    const QDir temp(QDir::tempPath());
    for (const QFileInfo &entry : temp.entryInfoList({QStringLiteral("hourloom-settings-*")}, QDir::Dirs | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = ours.match(entry.fileName());
        if (!match.hasMatch() || entry.ownerId() != ::getuid())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (processAlive(pid))
            continue;
        if (QDir(entry.absoluteFilePath()).removeRecursively())
            swept << entry.absoluteFilePath();
    }
    return swept;
}

}
