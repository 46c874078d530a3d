#pragma once

#include "kit/AppTab.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

// Carries "show this tab" requests from any screen to the main window. Requests
// are delivered in the order sent, on a later turn of the event loop (never inside
// the sender's call), to the one current listener; while nobody listens they wait,
// without limit, for the next listener.
class TabSwitchBus : public QObject
{
    Q_OBJECT
public:

    // Returns at once; sending never fails.
    void send(AppTab tab);

    // Makes `receiver` the listener until it stops or is destroyed. Requests already
    // waiting are handed over on a later turn, before any sent afterwards.
    void listen(QObject *receiver, std::function<void(AppTab)> handler);
    void stopListening(QObject *receiver);

    bool hasListener() const { return !m_listener.isNull(); }
    int pendingCount() const { return int(m_pending.size()); }

    explicit TabSwitchBus(QObject *parent = nullptr);

private:
    void scheduleDelivery();
    void deliver();

    QList<AppTab> m_pending;
    QPointer<QObject> m_listener;
    std::function<void(AppTab)> m_handler;
    bool m_deliveryScheduled = false;
};
