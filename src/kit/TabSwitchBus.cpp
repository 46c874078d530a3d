#include "kit/TabSwitchBus.h"

#include <QTimer>


TabSwitchBus::TabSwitchBus(QObject *parent) : QObject(parent) {}

void TabSwitchBus::send(AppTab tab)
{
    m_pending.append(tab);
    scheduleDelivery();
}

void TabSwitchBus::listen(QObject *receiver, std::function<void(AppTab)> handler)
{
    m_listener = receiver;
    m_handler = std::move(handler);
    scheduleDelivery();
}

void TabSwitchBus::stopListening(QObject *receiver)
{
    if (m_listener != receiver)
        return;
    m_listener = nullptr;
    m_handler = nullptr;
}

void TabSwitchBus::scheduleDelivery()
{
    if (m_deliveryScheduled || m_listener.isNull() || m_pending.isEmpty())
        return;
    m_deliveryScheduled = true;
    QTimer::singleShot(0, this, &TabSwitchBus::deliver);
}

void TabSwitchBus::deliver()
{
    m_deliveryScheduled = false;
    // The handler may stop listening, destroy its receiver or send again; check the
    // listener before every request so nothing is handed to a listener that left.
    while (!m_pending.isEmpty() && !m_listener.isNull() && m_handler) {
        const AppTab tab = m_pending.takeFirst();
        const auto handler = m_handler; // survives the handler replacing itself
        handler(tab);
    }
}
