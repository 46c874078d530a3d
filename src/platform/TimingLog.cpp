#include "platform/TimingLog.h"

#include <QFile>
#include <ctime>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTiming, "hourloom.timing", QtWarningMsg)

namespace {

// A process's start on the boot clock, from field 22 of its stat; the command name
// before it may hold spaces, so fields count from its closing bracket.
qint64 startMs(const QString &process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const qint64 ticks = fields.value(19).toLongLong();
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

qint64 bootClockMs()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}

qint64 TimingLog::sinceProcessStart()
{
    static const qint64 start = startMs(QStringLiteral("self"));
    return bootClockMs() - start;
}

qint64 TimingLog::sinceStartOf(qint64 pid)
{
    const qint64 start = startMs(QString::number(pid));
    return start < 0 ? -1 : bootClockMs() - start;
}
