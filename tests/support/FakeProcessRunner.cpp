/*
 * Records each command line, then lets the test's responder decide the result; finished() builds
 * the usual answers.
 */
#include "support/FakeProcessRunner.h"

FakeProcessRunner::FakeProcessRunner() { ProcessRunner::setSharedForTesting(this); }
FakeProcessRunner::~FakeProcessRunner() { ProcessRunner::setSharedForTesting(nullptr); }

ProcessResult FakeProcessRunner::finished(int exitCode, const QByteArray &out, const QByteArray &err)
{
    ProcessResult r;
    r.status = ProcessResult::Status::Finished;
    r.exitCode = exitCode;
    r.standardOutput = out;
    r.standardError = err;
    return r;
}

ProcessResult FakeProcessRunner::run(const QString &program, const QStringList &arguments, int)
{
    {
        // The lock ends before the responder runs: the mutex is not recursive, so a responder that
        // calls calls() would otherwise deadlock.
        QMutexLocker lock(&m_mutex);
        m_calls.append({program, arguments});
    }
    return respond ? respond(program, arguments) : finished(0);
}

QList<FakeProcessRunner::Call> FakeProcessRunner::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}
