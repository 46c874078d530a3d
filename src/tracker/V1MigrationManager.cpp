/*
 * Finds the old application through its desktop entry and moves its program file to the Trash.
 * v1AppURL resolves the entry's Exec line to a real file, and retireV1 resolves it again and
 * compares it with the URL it was offered before touching anything. The wait, the agent's bootout
 * and the move then run in that order on a pool thread, and the outcome comes back through the
 * future.
 */
#include "tracker/V1MigrationManager.h"

#include "platform/DesktopEntry.h"
#include "platform/RunningApplications.h"
#include "platform/Trash.h"
#include "tracker/LegacyAgent.h"

#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

#include <memory>

namespace V1MigrationManager {

namespace {

// An Exec line from a file we do not own names what we would trash: only a program
// file, never a folder (the home, the root, an install tree) or a device.
bool isSafeToTrash(const QFileInfo &program)
{
    if (!program.isFile())
        return false;
    return program.isExecutable() || program.fileName().endsWith(QLatin1String(".AppImage"), Qt::CaseInsensitive);
}

QString programOfEntry(const QString &entryPath)
{
    const QStringList exec = DesktopEntry::splitExec(DesktopEntry::readKey(entryPath, QStringLiteral("Exec")));
    if (exec.isEmpty())
        return QString();
    QString program = exec.constFirst();
    // A bare command name in Exec is looked up in PATH; one that is not found gives an empty
    // program.
    if (!QDir::isAbsolutePath(program))
        program = QStandardPaths::findExecutable(program);
    return program.isEmpty() ? QString() : QDir::cleanPath(program);
}

bool belongsToV1(const RunningApplication &app, const QString &v1Path)
{
    // The added slash limits the prefix match to whole path components: /opt/loom matches
    // /opt/loom/run but not /opt/loom2/run.
    return app.bundleIdentifier == kV1BundleIdentifier || app.executablePath == v1Path
           || app.executablePath.startsWith(v1Path + QLatin1Char('/'));
}

void askRunningCopiesToQuit(RunningApplications &apps, const QString &v1Path)
{
    const QList<RunningApplication> running = apps.list();
    for (const RunningApplication &app : running) {
        if (belongsToV1(app, v1Path))
            apps.terminate(app.pid);
    }
}

MigrationResult moveToTrash(Trash &trash, const QUrl &url)
{
    const QString path = url.toLocalFile();
    const TrashOutcome outcome = trash.moveToTrash(path);
    QString reason = outcome.errorText;
    if (outcome.moved && !outcome.newLocation.isEmpty())
        return MigrationResult::completed(QUrl::fromLocalFile(outcome.newLocation));
    // A move without a reported location ends as Failed too, although the file has left its place,
    // because Completed has to carry a URL.
    if (outcome.moved)
        reason = QStringLiteral("Trash returned no URL");
    return MigrationResult::failed(QStringLiteral("Couldn't move %1 to Trash: %2").arg(path, reason));
}
}

QUrl v1AppURL()
{
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, kV1DesktopEntry);
    if (entry.isEmpty())
        return QUrl();
    const QString program = programOfEntry(entry);
    if (program.isEmpty())
        return QUrl();
    // The file itself, not a link to it that would leave the program in place.
    const QFileInfo file(QFileInfo(program).canonicalFilePath());
    // The canonical path is empty when the program does not exist or is a dangling link.
    if (file.filePath().isEmpty() || !isSafeToTrash(file))
        return QUrl();
    return QUrl::fromLocalFile(file.filePath());
}

bool v1IsInstalled()
{
    return !v1AppURL().isEmpty();
}

QFuture<MigrationResult> retireV1(const Platform &platform, const QUrl &offered)
{
    const QUrl url = v1AppURL();
    if (url.isEmpty() || url != offered)
        return QtFuture::makeReadyFuture(MigrationResult::nothingToMigrate());

    askRunningCopiesToQuit(platform.apps, url.toLocalFile());

    // QPromise can only be moved, so a shared pointer lets the copyable task hold it and keeps it
    // alive until the task ends.
    auto promise = std::make_shared<QPromise<MigrationResult>>();
    QFuture<MigrationResult> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, url, platform] {
        QThread::msleep(kQuitGraceMs);
        LegacyAgent::bootout(platform.services, kV1AgentLabel);
        promise->addResult(moveToTrash(platform.trash, url));
        promise->finish();
    });
    return future;
}

} // namespace V1MigrationManager
