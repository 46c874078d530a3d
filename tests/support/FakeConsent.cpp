/*
 * Logs each request's target and calling thread, then grants it unless the target is in `refused`.
 */
#include "support/FakeConsent.h"

FakeConsent::FakeConsent() { ConsentBackend::setSharedForTesting(this); }
FakeConsent::~FakeConsent() { ConsentBackend::setSharedForTesting(nullptr); }

bool FakeConsent::determinePermissionToAutomate(const QByteArray &target, bool)
{
    QMutexLocker lock(&m_mutex);
    m_asked << QString::fromUtf8(target);
    // Both lists grow under one lock, so equal indexes describe the same request.
    m_threads << QThread::currentThread();
    return !refused.contains(target);
}

QStringList FakeConsent::asked() const
{
    QMutexLocker lock(&m_mutex);
    return m_asked;
}

QList<QThread *> FakeConsent::askingThreads() const
{
    QMutexLocker lock(&m_mutex);
    return m_threads;
}
