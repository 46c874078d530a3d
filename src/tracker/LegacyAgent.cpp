/*
 * Derives a unit's name and file path from its label, then uses them to detect or remove that
 * unit.
 */
#include "tracker/LegacyAgent.h"

#include "platform/UserServices.h"

#include <QFile>
#include <QFileInfo>

namespace LegacyAgent {

QString unitName(const QString &label)
{
    return label + QStringLiteral(".service");
}

QString unitPath(const QString &label)
{
    const QString folder = UserServiceManager::handMadeUnitFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + unitName(label);
}

bool exists(const QString &label)
{
    const QFileInfo info(unitPath(label));
    // A dangling link fails exists(), which follows links, so links are tested separately.
    return !info.filePath().isEmpty() && (info.exists() || info.isSymLink());
}

void bootout(UserServiceManager &services, const QString &label)
{
    const QString unit = unitName(label);
    services.stop(unit);
    services.disable(unit);
    const QString path = unitPath(label);
    if (!path.isEmpty())
        QFile::remove(path);
    // Comes after the removal, so the manager rereads a folder that no longer holds the file.
    services.daemonReload();
}

} // namespace LegacyAgent
