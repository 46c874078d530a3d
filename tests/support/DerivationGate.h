#pragma once

#include "models/SessionLogService.h"

#include <QSemaphore>
#include <atomic>

// Holds back the first derivation on the service's worker until released.
struct DerivationGate
{
    QSemaphore entered;
    QSemaphore release;
    std::atomic<int> calls{0};
    void install(SessionLogService &logs)
    {
        logs.setDerivationGate([this](const QString &) {
            if (calls++ == 0) {
                entered.release();
                release.acquire();
            }
        });
    }
};
