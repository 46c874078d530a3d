#pragma once

#include "platform/ConsentBackend.h"

#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QThread>

// Stands in for the consent backend while alive: grants every target except
// those in `refused`, and remembers which thread asked.
class FakeConsent : public ConsentBackend
{
public:
    FakeConsent();
    ~FakeConsent() override;

    bool determinePermissionToAutomate(const QByteArray &target, bool askUserIfNeeded) override;

    QSet<QByteArray> refused;
    QStringList asked() const;
    QList<QThread *> askingThreads() const;

private:
    mutable QMutex m_mutex;
    QStringList m_asked;
    QList<QThread *> m_threads;
};
