/*
 * Works out the program's data folder once, keeps it in function-local statics and builds file
 * paths from it. Each time the cached folder is set, IntentRecord is given the same one.
 */
#include "data/AppDataPaths.h"

#include "platform/IntentRecord.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString &cached()
{
    static QString dir;
    return dir;
}
bool &computed()
{
    static bool done = false;
    return done;
}
}

QString AppDataPaths::appSupportDir()
{
    if (!computed()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        cached() = base.isEmpty() ? QString() : QDir::cleanPath(base + QStringLiteral("/Hourloom"));
        // Set even when no base was found, so an empty result is kept and not looked up again.
        computed() = true;
        IntentRecord::setFolder(cached());
    }
    return cached();
}

QString AppDataPaths::filePath(const QString &name)
{
    const QString dir = appSupportDir();
    if (dir.isEmpty())
        return QString();
    return dir + QLatin1Char('/') + name;
}

bool AppDataPaths::ensureSupportDir()
{
    const QString dir = appSupportDir();
    if (dir.isEmpty())
        return false;
    return QDir().mkpath(dir);
}

void AppDataPaths::setDirForTesting(const QString &dir)
{
    cached() = dir.isEmpty() ? QString() : QDir::cleanPath(dir);
    // An empty path clears the flag, so the next appSupportDir() call works the folder out anew.
    computed() = !dir.isEmpty();
    IntentRecord::setFolder(cached());
}
