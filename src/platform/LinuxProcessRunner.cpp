/*
 * Runs a child program to its end, blocking the calling thread, and hands back its exit code and
 * output. The result is filled in stages: it is returned as constructed if the child does not
 * start, marked TimedOut after a kill, and given both output streams only after a finish.
 */
#include "platform/LinuxProcessRunner.h"

#include "platform/FileSizeSignal.h"

#include <QDeadlineTimer>
#include <QProcess>

QString ProcessResult::errorLine() const
{
    const QList<QByteArray> lines = standardError.split('\n');
    // Searched from the end, so "a\nb\n\n" gives "b".
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QByteArray line = it->trimmed();
        if (!line.isEmpty())
            return QString::fromUtf8(line);
    }
    return QString();
}

ProcessRunner &ProcessRunner::linuxBackend()
{
    static LinuxProcessRunner runner;
    return runner;
}

ProcessResult LinuxProcessRunner::run(const QString &program, const QStringList &arguments,
                                      int timeoutMs)
{
    ProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    FileSizeSignal::restoreInChild(process);
    // One deadline for starting and finishing together.
    const QDeadlineTimer deadline(timeoutMs);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return result;

    // The floor of 1 ms still gives a wait to a child whose start used up the deadline.
    if (!process.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
        process.kill();
        process.waitForFinished(1000);
        result.status = ProcessResult::Status::TimedOut;
        return result;
    }
    result.status = ProcessResult::Status::Finished;
    // The exit code means nothing after a crash, so that case is reported as -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}
