#include "data/DataFolderRecovery.h"

#include "data/AppDataPaths.h"
#include "data/InvoicesStore.h"
#include "data/SessionRecords.h"
#include "platform/IntentRecord.h"
#include "platform/ProcessAlive.h"
#include "platform/StorageCategory.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace DataFolderRecovery {

namespace {
// Only names this program makes: a staged sibling (".<name>.save-<random>") whose
// action is over (every record was settled before this runs), and a staged copy of
// the log (".<name>.edit-<pid>") whose process is gone. The tracker's own files are
// never among them.
bool isLeftover(const QString &name)
{
    static const QRegularExpression sibling(QStringLiteral("^\\..+\\.save-[0-9a-z]+$"));
    static const QRegularExpression logCopy(QStringLiteral("^\\..+\\.edit-([0-9]+)$"));
    if (sibling.match(name).hasMatch())
        return true;
    const QRegularExpressionMatch copy = logCopy.match(name);
    return copy.hasMatch() && !processAlive(copy.captured(1).toLongLong());
}

void sweepFolder(const QString &folder, QStringList &swept)
{
    if (folder.isEmpty())
        return;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!isLeftover(name))
            continue;
        const QString path = folder + u'/' + name;
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            swept << path;
    }
}

// The folders the program stages in: the data folder, its invoice archive, and the
// folder of the file a linked log leads to.
QStringList stagingFolders()
{
    const QString data = AppDataPaths::appSupportDir();
    QStringList folders{data, AppDataPaths::filePath(kInvoiceArchiveFolderName)};
    const QFileInfo log(AppDataPaths::filePath(kSessionsFileName));
    if (log.isSymLink() && !log.canonicalFilePath().isEmpty())
        folders << QFileInfo(log.canonicalFilePath()).absolutePath();
    folders.removeDuplicates();
    return folders;
}
} // namespace

Report run()
{
    Report report;
    if (AppDataPaths::appSupportDir().isEmpty())
        return report;
    const IntentRecord::Recovery recovery = IntentRecord::recoverAll();
    report.completed = recovery.completed;
    report.undone = recovery.undone;
    for (const QString &folder : stagingFolders())
        sweepFolder(folder, report.swept);
    report.swept += UserDefaults::sweepPrivateFolders();
    for (const QString &path : std::as_const(report.completed))
        qCInfo(lcStorage, "Finished an action a crash interrupted: put %s in place", qUtf8Printable(path));
    if (!report.undone.isEmpty())
        qCInfo(lcStorage, "Undid an action a crash interrupted: removed %lld staged file(s)", qlonglong(report.undone.size()));
    for (const QString &path : std::as_const(recovery.kept))
        qCWarning(lcStorage, "Couldn't finish an interrupted action yet (%s); trying again at the next launch", qUtf8Printable(path));
    for (const QString &path : std::as_const(report.swept))
        qCInfo(lcStorage, "Removed a leftover of an earlier run: %s", qUtf8Printable(path));
    return report;
}

} // namespace DataFolderRecovery
