/*
 * Lists the user's running programs from /proc and asks one to quit by signal. Each numeric
 * directory owned by this user is resolved to its executable, then named by its Flatpak id or,
 * failing that, by the file name. Processes may exit during the scan, so an entry that can't be
 * resolved is skipped.
 */
#include "platform/ProcRunningApplications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

RunningApplications &RunningApplications::linuxBackend()
{
    static ProcRunningApplications apps;
    return apps;
}

namespace {
constexpr qint64 kMaxFlatpakInfoBytes = 64 * 1024;

QString executableOf(const QString &procDir)
{
    // Linux adds " (deleted)" to the link once the file is unlinked, as when an update replaces a
    // running program.
    QString target = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    const QLatin1String deleted(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

QString flatpakIdOf(const QString &procDir)
{
    // Looked up through the process's own root, so a sandboxed program shows the file inside its
    // sandbox.
    QFile info(procDir + QStringLiteral("/root/.flatpak-info"));
    if (!info.open(QIODevice::ReadOnly))
        return QString();
    return ProcRunningApplications::flatpakAppId(info.read(kMaxFlatpakInfoBytes));
}
}

QString ProcRunningApplications::flatpakAppId(const QByteArray &flatpakInfo)
{
    bool inApplication = false;
    for (const QByteArray &raw : flatpakInfo.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Set afresh at each section header, so a "name=" line under another section is
            // ignored.
            inApplication = line == "[Application]";
        } else if (inApplication && line.startsWith("name=")) {
            return QString::fromUtf8(line.mid(5)).trimmed();
        }
    }
    return QString();
}

QList<RunningApplication> ProcRunningApplications::list()
{
    QList<qint64> pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric && pid > 0)
            pids << pid;
    }
    // Directory names sort as text, with "10" before "9"; this puts the ids in numeric order.
    std::sort(pids.begin(), pids.end());

    const uint me = ::getuid();
    QList<RunningApplication> apps;
    for (const qint64 pid : pids) {
        const QString dir = QStringLiteral("/proc/%1").arg(pid);
        if (QFileInfo(dir).ownerId() != me)
            continue;
        const QString exe = executableOf(dir);
        if (exe.isEmpty())
            continue;
        // Outside Flatpak, "/usr/bin/Foo" gets the id "foo".
        QString id = flatpakIdOf(dir);
        if (id.isEmpty())
            id = QFileInfo(exe).fileName().toLower();
        apps.append({pid, id, exe});
    }
    return apps;
}

bool ProcRunningApplications::terminate(qint64 pid)
{
    // Zero and negative ids would make kill() signal whole groups of processes.
    if (pid <= 0 || pid == qint64(::getpid()))
        return false;
    // True means the signal was sent; the program may still be running or ignore it.
    return ::kill(pid_t(pid), SIGTERM) == 0;
}
