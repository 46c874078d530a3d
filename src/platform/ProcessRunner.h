#pragma once

#include "platform/PlatformLayer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What became of one outside process. A child that could not start, or that was
// killed for outliving its timeout, counts as not launched.
struct ProcessResult
{
    enum class Status { Finished, NotLaunched, TimedOut };

    Status status = Status::NotLaunched;
    int exitCode = -1; // -1 unless it finished normally
    QByteArray standardOutput;
    QByteArray standardError;

    bool launched() const { return status == Status::Finished; }
    bool succeeded() const { return launched() && exitCode == 0; }
    // The last non-empty line of standard error, trimmed: the tool's own reason.
    QString errorLine() const;
};

// Runs a program with its arguments as a list (never through a shell) and waits
// at most `timeoutMs` for it on the calling thread.
class ProcessRunner : public PlatformLayer<ProcessRunner>
{
public:
    static constexpr int kDefaultTimeoutMs = 10000;

    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const QString &program, const QStringList &arguments,
                              int timeoutMs = kDefaultTimeoutMs) = 0;

    static ProcessRunner &linuxBackend();
};
