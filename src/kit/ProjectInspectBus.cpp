#include "kit/ProjectInspectBus.h"

ProjectInspectBus::ProjectInspectBus(QObject *parent) : QObject(parent) {}

void ProjectInspectBus::send(const QString &projectId)
{
    m_pending.append(projectId);
    wake();
}

void ProjectInspectBus::listen(QObject *receiver, std::function<void(const QString &)> handler)
{
    m_listener = receiver;
    m_handler = std::move(handler);
    wake();
}

void ProjectInspectBus::stopListening(QObject *receiver)
{
    if (m_listener == receiver) {
        m_listener.clear();
        m_handler = {};
    }
}

void ProjectInspectBus::wake()
{
    if (m_awake || !hasListener() || m_pending.isEmpty())
        return;
    m_awake = true;
    QMetaObject::invokeMethod(this, &ProjectInspectBus::drain, Qt::QueuedConnection);
}

void ProjectInspectBus::drain()
{
    m_awake = false;
    // Whatever the handler does (leave, send, replace itself), an id is taken only
    // for a listener that is still there.
    while (hasListener() && m_handler && !m_pending.isEmpty()) {
        const auto handler = m_handler;
        handler(m_pending.takeFirst());
    }
}
