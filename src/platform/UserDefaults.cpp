#include "platform/UserDefaults.h"

#include "platform/RegularFile.h"

#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace UserDefaults {

namespace {
// A missing file is fine: the first write creates it.
bool usable(const QString &path)
{
    return RegularFile::Handle(path, RegularFile::kSettingsMaxBytes).state() != RegularFile::State::Unusable;
}

// Where the settings go for this run instead, one file per unusable location so that
// a test's private home never sees another's.
QString asidePath(const QString &path)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        return QString(); // QSettings without a file: reads give defaults, writes go nowhere
    return folder.filePath(QString::number(qHash(path), 16) + QStringLiteral(".conf"));
}

void sayOnce(const QString &path)
{
    static QMutex mutex;
    static QSet<QString> said;
    const QMutexLocker lock(&mutex);
    if (said.contains(path))
        return;
    said.insert(path);
    qWarning("Settings file %s is not a regular file of usable size; starting on defaults for this run, "
             "leaving it untouched, and taking it for no first launch (no welcome, login item, tracking "
             "reminder or migration offer)",
             qUtf8Printable(path));
}
}

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Hourloom/HourloomV2.conf");
}

std::unique_ptr<QSettings> open()
{
    const QString path = filePath();
    if (usable(path))
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    sayOnce(path);
    return std::make_unique<QSettings>(asidePath(path), QSettings::IniFormat);
}

bool fileUnusable()
{
    const QString path = filePath();
    if (usable(path))
        return false;
    sayOnce(path);
    return true;
}

}
