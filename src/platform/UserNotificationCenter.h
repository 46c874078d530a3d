#pragma once

#include "platform/PlatformLayer.h"

#include <QList>
#include <QString>

#include <functional>

// A button on a notice. Options say how the program treats the answer; the
// desktop may not show them.
struct NotificationAction
{
    enum Option { None = 0, Destructive = 1, Foreground = 2 };

    QString identifier;
    QString title;
    int options = None;

    bool operator==(const NotificationAction &) const = default;
};

// A kind of notice and the buttons it carries, in their order.
struct NotificationCategory
{
    QString identifier;
    QList<NotificationAction> actions;

    bool operator==(const NotificationCategory &) const = default;
};

// What a notice says. Texts are plain: a backend escapes them where the desktop
// reads markup.
struct NotificationContent
{
    QString title;
    QString subtitle;
    QString body;
    bool sound = false;       // the desktop's default sound, or none
    QString categoryIdentifier; // empty: no buttons, and a click does nothing

    bool operator==(const NotificationContent &) const = default;
};

// One notice per identifier: posting an identifier again replaces its notice.
struct NotificationRequest
{
    QString identifier;
    NotificationContent content;

    bool operator==(const NotificationRequest &) const = default;
};

// The desktop's user notifications. Nothing here blocks or reports a failure:
// a notice the desktop cannot take is dropped.
class UserNotificationCenter : public PlatformLayer<UserNotificationCenter>
{
public:
    // The user's answer: the action's identifier ("default" for a plain click on
    // the notice) and the category of the notice answered.
    using ResponseHandler = std::function<void(const QString &action, const QString &category)>;

    // A plain click on a notice, as the desktop's notification service names it.
    static inline const QString kDefaultActionIdentifier = QStringLiteral("default");

    virtual ~UserNotificationCenter() = default;

    // Replaces the whole set of categories.
    virtual void setNotificationCategories(const QList<NotificationCategory> &categories) = 0;
    virtual void add(const NotificationRequest &request) = 0;
    // `done` runs once, later, with whether notices can be shown.
    virtual void requestAuthorization(std::function<void(bool granted)> done) = 0;
    virtual void setResponseHandler(ResponseHandler handler) = 0;

    static UserNotificationCenter &linuxBackend();
};
