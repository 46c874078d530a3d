#pragma once

#include "platform/ProcessRunner.h"

#include <QMutex>
#include <functional>

// Stands in for the process runner while alive: records every call and answers
// through `respond` (a finished run with exit code 0 when unset).
class FakeProcessRunner : public ProcessRunner
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
    };
    using Responder = std::function<ProcessResult(const QString &program, const QStringList &arguments)>;

    FakeProcessRunner();
    ~FakeProcessRunner() override;

    ProcessResult run(const QString &program, const QStringList &arguments, int timeoutMs) override;

    static ProcessResult finished(int exitCode, const QByteArray &out = {}, const QByteArray &err = {});

    Responder respond;
    QList<Call> calls() const;

private:
    mutable QMutex m_mutex;
    QList<Call> m_calls;
};
