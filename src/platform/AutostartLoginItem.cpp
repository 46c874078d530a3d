/*
 * Registers the program to start at login by writing a desktop entry into the user's autostart
 * folder, and judges registration purely by whether that file exists. status() and registerItem()
 * both ask entryPath(), so they speak of the same file; an empty path means that no configuration
 * folder was found.
 */
#include "platform/AutostartLoginItem.h"

#include "platform/AtomicFile.h"
#include "platform/AppInfo.h"
#include "platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

LoginItem &LoginItem::linuxBackend()
{
    static AutostartLoginItem item;
    return item;
}

QString AutostartLoginItem::entryPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return QString();
    return config + QStringLiteral("/autostart/") + AppInfo::applicationId() + QStringLiteral(".desktop");
}

QString AutostartLoginItem::programPath()
{
    // An AppImage's own executable sits in a temporary mount that goes away on exit, so the entry
    // has to name the image file instead.
    const QString appImage = qEnvironmentVariable("APPIMAGE");
    return appImage.isEmpty() ? QCoreApplication::applicationFilePath() : appImage;
}

QByteArray AutostartLoginItem::entryText(const QString &program)
{
    // Quoting comes first because escaping must double the backslashes it adds: a $ in the path
    // becomes \$ inside the quotes and \\$ in the file.
    const QString exec = DesktopEntry::escapeValue(DesktopEntry::quoteExecArgument(program));
    // The three-argument arg() fills the places in one pass, so a %1 within the program's path is
    // not taken for a place.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "Icon=%3\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(AppInfo::displayName(), exec, AppInfo::applicationId());
    return text.toUtf8();
}

ServiceStatus AutostartLoginItem::status()
{
    const QString path = entryPath();
    return !path.isEmpty() && QFileInfo::exists(path) ? ServiceStatus::Enabled
                                                      : ServiceStatus::NotRegistered;
}

ServiceOutcome AutostartLoginItem::registerItem()
{
    const QString path = entryPath();
    if (path.isEmpty())
        return ServiceOutcome::failed(-1, QStringLiteral("No configuration folder"));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !AtomicFile::write(path, entryText(programPath())))
        return ServiceOutcome::failed(-1, QStringLiteral("Couldn't write %1").arg(path));
    return ServiceOutcome::ok();
}
