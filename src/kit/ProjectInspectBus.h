#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

// Carries "open this planned project's inspector" requests to the projects board.
// A request is the project's id; each is handed over once, in the order sent, on a
// later turn of the event loop, to the one current listener. While nobody listens
// requests wait without limit, and a listener that leaves takes none with it.
class ProjectInspectBus : public QObject
{
    Q_OBJECT
public:
    explicit ProjectInspectBus(QObject *parent = nullptr);

    // Returns at once; sending never fails.
    void send(const QString &projectId);

    // Makes `receiver` the listener (replacing any other) until it stops or is
    // destroyed; requests already waiting follow on a later turn.
    void listen(QObject *receiver, std::function<void(const QString &)> handler);
    void stopListening(QObject *receiver);

    bool hasListener() const { return !m_listener.isNull(); }
    QStringList pending() const { return m_pending; }

private:
    void wake();
    void drain();

    QStringList m_pending;
    QPointer<QObject> m_listener;
    std::function<void(const QString &)> m_handler;
    bool m_awake = false;
};
