#pragma once

#include <QDBusConnection>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A small org.freedesktop.Notifications service on its own connection to the
// session bus (a private one under dbus-run-session). Records every Notify call,
// keeps the visible notices like a desktop would, and answers as the user would.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct NotifyCall
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        uint returnedId = 0;
    };

    explicit FakeNotificationServer(QStringList capabilities = {}, QObject *parent = nullptr);
    ~FakeNotificationServer() override;

    bool start(); // takes the service name
    void stop();

    QStringList capabilities;
    QList<NotifyCall> calls;
    QMap<uint, NotifyCall> visible;

    // What the user does to a notice.
    void invokeAction(uint id, const QString &actionKey);
    void closeByUser(uint id);

public Q_SLOTS:
    QStringList GetCapabilities();
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);
    void CloseNotification(uint id);
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion);

private:
    void emitSignal(const QString &name, const QVariantList &arguments);

    QString m_connectionName;
    QDBusConnection m_bus;
    uint m_nextId = 0;
    bool m_started = false;
};
