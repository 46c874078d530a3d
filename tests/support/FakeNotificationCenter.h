#pragma once

#include "platform/UserNotificationCenter.h"

#include <QList>
#include <QMap>

// Stands in for the desktop's notifications while alive. Keeps every post in
// order and, like the desktop, one visible notice per identifier.
class FakeNotificationCenter : public UserNotificationCenter
{
public:
    FakeNotificationCenter();
    ~FakeNotificationCenter() override;

    void setNotificationCategories(const QList<NotificationCategory> &categories) override;
    void add(const NotificationRequest &request) override;
    void requestAuthorization(std::function<void(bool granted)> done) override;
    void setResponseHandler(ResponseHandler handler) override;

    // The user answers, as the desktop would report it.
    void respond(const QString &action, const QString &category);

    QList<NotificationCategory> categories;
    int categoryRegistrations = 0;
    QList<NotificationRequest> posted;
    QMap<QString, NotificationRequest> visible;
    int authorizationRequests = 0;
    bool grant = true;

private:
    ResponseHandler m_handler;
};
