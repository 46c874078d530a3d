#pragma once

#include "models/LatestWork.h"

#include <memory>

// A value derived on the log service's workers, latest only, and kept in its cache by
// the inputs it came from: a request over inputs derived before is answered at once.
// Without a service every request is derived at once on the calling thread.
template<typename Key, typename Value>
class CachedWork
{
public:
    CachedWork(SessionLogService *service, QString slot, QObject *context, std::function<void(Value)> apply)
        : m_service(service), m_slot(std::move(slot)), m_apply(apply)
    {
        if (service)
            m_work = std::make_unique<LatestWork<Value>>(*service, context, std::move(apply));
    }

    // `derive` must hold only values of its own: it may outlive the caller.
    void request(Key key, std::function<Value()> derive)
    {
        if (!m_work) {
            m_apply(derive());
            return;
        }
        if (const std::optional<Value> ready = m_service->figures().template find<Key, Value>(m_slot, key)) {
            m_work->cancel();
            m_apply(*ready);
            return;
        }
        m_work->start(m_service->template derivation<Key, Value>(m_slot, std::move(key), std::move(derive)));
    }
    bool busy() const { return m_work && m_work->busy(); }

private:
    SessionLogService *m_service;
    QString m_slot;
    std::function<void(Value)> m_apply;
    std::unique_ptr<LatestWork<Value>> m_work;
};
