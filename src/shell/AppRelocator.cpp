/*
 * Moves a running AppImage into the Applications folder under the home directory. The offer checks
 * where the image lies and asks the user; moveToApplications() then copies the file, starts a
 * shell that waits for this process to end, and asks the program to quit. All contact with the
 * desktop goes through a RelocationHost, of which LiveRelocationHost is the real one. Each step
 * runs only if the one before it succeeded, so a refusal or a failed copy leaves the program
 * running.
 */
#include "shell/AppRelocator.h"

#include "kit/BrandAlert.h"
#include "platform/AtomicFile.h"
#include "platform/FileSizeSignal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace AppRelocator {
namespace {

// 1 MiB a read, so the whole image is never held in memory at once.
constexpr qint64 kCopyChunk = 1 << 20;

const QString kShell = QStringLiteral("/bin/sh");
// kill -0 sends no signal and only tests whether the process still exists, here every 0.2 seconds.
// exec then replaces the shell with the new copy, so no shell stays behind.
const QString kRelaunchScript =
    QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do /bin/sleep 0.2; done; exec \"$2\"");

QString applicationsFolder(const QString &homeDir)
{
    return homeDir + QStringLiteral("/Applications/");
}

// The folder must end in a slash: with "/home/a/Applications/", a file in
// "/home/a/ApplicationsOld/" is not taken for one inside.
bool isInside(const QString &path, const QString &folderWithSlash)
{
    return path.startsWith(folderWithSlash);
}

// Raw and resolved forms both count, so a symbolic link into the folder (or out
// of it) is judged by where the file really is.
bool alreadyInApplications(const QString &path, const QString &homeDir)
{
    const QString folder = applicationsFolder(homeDir);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a path that doesn't exist, so both are checked first. It
    // also drops the trailing slash, which is put back for isInside().
    return isInside(path, folder)
        || (!canonicalFolder.isEmpty() && !canonicalPath.isEmpty() && isInside(canonicalPath, canonicalFolder + QLatin1Char('/')));
}

// The new copy appears under the destination's name only once it is complete; an
// older copy there stays untouched until that moment.
bool copyInto(const QString &from, const QString &destination)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
        return false;
    const bool copied = AtomicFile::writeWith(destination, [&source](QIODevice &target) {
        while (!source.atEnd()) {
            const QByteArray chunk = source.read(kCopyChunk);
            // An empty read counts as a failure only together with an error; otherwise the loop
            // condition decides whether the end was reached.
            if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
                return false;
            if (target.write(chunk) != chunk.size())
                return false;
        }
        return true;
    });
    if (!copied)
        return false;
    // The source's permissions are kept and the owner's read, write and execute rights added,
    // since the relaunch script has to execute this file. If they can't be set the copy counts as
    // failed, although it is already in place.
    return QFile::setPermissions(destination, source.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner);
}

class LiveRelocationHost final : public RelocationHost
{
public:
    // The AppImage runtime sets APPIMAGE to the image's own path. Started any other way the
    // variable is normally unset, the path is empty and no move is offered.
    QString runningImagePath() const override { return qEnvironmentVariable("APPIMAGE"); }
    QString homeDir() const override { return QDir::homePath(); }

    bool confirmMove(const QString &message, const QString &informative, const QString &moveButton,
                     const QString &cancelButton) override
    {
        // Asked at launch, before any window exists; the alert shows paths as plain text.
        auto *box = new BrandAlert(message, informative);
        box->setDefaultButton(box->addButton(moveButton, BrandAlert::Role::Accept));
        box->addButton(cancelButton, BrandAlert::Role::Cancel);
        box->raise();
        box->activateWindow();
        return box->exec() == QDialog::Accepted;
    }

    void showFailure(const QString &message, const QString &informative) override
    {
        auto *box = new BrandAlert(message, informative);
        box->setDefaultButton(box->addButton(QStringLiteral("OK"), BrandAlert::Role::Accept));
        box->exec();
    }

    void relaunch(const QString &program, const QStringList &arguments) override
    {
        FileSizeSignal::startDetached(program, arguments);
    }

    // Queued, so the quit is handled by the event loop after the launch code has returned; a
    // direct quit() before the loop runs would have no effect.
    void terminate() override { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }
};

}

// The first match wins: "/Volumes/X/Downloads/a" is "a disk image", not "your Downloads folder".
QString friendlyLocation(const QString &path)
{
    if (path.contains(QStringLiteral("/AppTranslocation/")))
        return QStringLiteral("a temporary location");
    if (path.startsWith(QStringLiteral("/Volumes/")))
        return QStringLiteral("a disk image");
    if (path.contains(QStringLiteral("/Downloads/")))
        return QStringLiteral("your Downloads folder");
    return QStringLiteral("outside your Applications folder");
}

QString moveInformativeText(const QString &path)
{
    return QStringLiteral("Hourloom is running from ") + friendlyLocation(path) + QStringLiteral(". It needs ")
        + QStringLiteral("to be in your Applications folder for background tracking to ")
        + QStringLiteral("work. Move it there and reopen now?");
}

QString destinationPath(const QString &homeDir)
{
    return applicationsFolder(homeDir) + QStringLiteral("Hourloom.AppImage");
}

QStringList relaunchArguments(qint64 pid, const QString &destination)
{
    // After -c and the script, sh takes the next argument as $0, so the name fills that place and
    // the pid and destination become $1 and $2.
    return {QStringLiteral("-c"), kRelaunchScript, QStringLiteral("hourloom-relaunch"), QString::number(pid), destination};
}

bool offerToMoveToApplicationsIfNeeded(RelocationHost &host)
{
    const QString path = host.runningImagePath();
    if (path.isEmpty() || alreadyInApplications(path, host.homeDir()))
        return false;
    if (!host.confirmMove(kMoveMessage, moveInformativeText(path), kMoveButton, kNotNowButton))
        return false;
    return moveToApplications(path, host);
}

bool offerToMoveToApplicationsIfNeeded()
{
    LiveRelocationHost host;
    return offerToMoveToApplicationsIfNeeded(host);
}

bool moveToApplications(const QString &from, RelocationHost &host)
{
    const QString destination = destinationPath(host.homeDir());
    const QString canonicalFrom = QFileInfo(from).canonicalFilePath();
    // Resolved paths are compared, so a link to the copy is recognised too. The empty check keeps
    // two missing files, both resolving to nothing, from passing as the same one.
    if (!canonicalFrom.isEmpty() && canonicalFrom == QFileInfo(destination).canonicalFilePath())
        return false; // already the copy; copying a file onto itself would destroy it
    if (!copyInto(from, destination)) {
        host.showFailure(kFailMessage, kFailInformative);
        return false;
    }
    // The relaunch shell is started while this process is still alive; it waits on this pid, so
    // the copy can't start before the quit is complete.
    host.relaunch(kShell, relaunchArguments(QCoreApplication::applicationPid(), destination));
    host.terminate();
    return true;
}

}
