#pragma once

#include "platform/UserNotificationCenter.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

class QDBusPendingCallWatcher;

// User notifications through the desktop's org.freedesktop.Notifications service.
// Every call is asynchronous, so the UI thread never waits for the desktop. One
// notice per identifier: a post carries the id the service gave the previous one
// as replaces_id, and a post made while the previous one is still on its way
// waits for that id instead of opening a second notice.
class FreedesktopNotificationCenter : public QObject, public UserNotificationCenter
{
    Q_OBJECT
public:
    explicit FreedesktopNotificationCenter(const QDBusConnection &bus, QObject *parent = nullptr);

    void setNotificationCategories(const QList<NotificationCategory> &categories) override;
    void add(const NotificationRequest &request) override;
    void requestAuthorization(std::function<void(bool granted)> done) override;
    void setResponseHandler(ResponseHandler handler) override;

    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);
    void onServiceOwnerChanged();

private:
    // One identifier's notice: the id the service gave it, and the newest post
    // that has not been sent yet.
    struct Slot
    {
        uint serverId = 0;
        QString category; // of the notice behind serverId
        bool inFlight = false;
        std::optional<NotificationRequest> waiting;
    };

    enum class Capabilities { Unknown, Asking, Known };

    void askCapabilities();
    void capabilitiesAnswered(QDBusPendingCallWatcher *call);
    void sendWaiting(const QString &identifier);
    void notifyAnswered(const QString &identifier, const QString &category, QDBusPendingCallWatcher *call);
    QStringList actionsFor(const QString &category) const;
    QVariantMap hintsFor(const NotificationContent &content) const;
    QString bodyFor(const QString &body) const;
    void forgetServerId(uint id);

    QDBusConnection m_bus;
    QList<NotificationCategory> m_categories;
    ResponseHandler m_handler;
    Capabilities m_capabilitiesState = Capabilities::Unknown;
    QStringList m_capabilities;
    QHash<QString, Slot> m_slots;
    QStringList m_postOrder; // identifiers, most recently posted last
    QHash<uint, QString> m_identifierById;
};
