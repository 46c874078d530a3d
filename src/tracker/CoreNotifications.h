#pragma once

#include "platform/UserNotificationCenter.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The program's notices about tracking and the buttons they carry, posted through
// the desktop's user notifications. Posting never waits and never reports: a
// notice the desktop refuses is simply not shown. Answers come back through the
// response handler, which the application delegate routes.
namespace CoreNotifications {

inline const QString kBreakReminderCategory = QStringLiteral("BREAK_REMINDER");
inline const QString kIdleReturnCategory = QStringLiteral("IDLE_RETURN");
inline const QString kEnableTrackingCategory = QStringLiteral("ENABLE_TRACKING");

inline const QString kTakeBreakAction = QStringLiteral("TAKE_BREAK");
inline const QString kKeepWorkingAction = QStringLiteral("KEEP_WORKING");
inline const QString kIncludeIdleAction = QStringLiteral("INCLUDE_IDLE");
inline const QString kDiscardIdleAction = QStringLiteral("DISCARD_IDLE");
inline const QString kOpenTrackingSettingsAction = QStringLiteral("OPEN_TRACKING_SETTINGS");

inline const QString kNowTrackingIdentifier = QStringLiteral("now-tracking");
inline const QString kStillWorkingIdentifier = QStringLiteral("still-working");
inline const QString kBreakReminderIdentifier = QStringLiteral("break-reminder");
inline const QString kEnableTrackingIdentifier = QStringLiteral("enable-tracking");

// The three categories, in the order they are registered.
QList<NotificationCategory> categories();

// Replaces the program's categories with the three above. Called once at launch.
void registerCategories(UserNotificationCenter &center);

void nowTracking(UserNotificationCenter &center, const std::optional<QString> &project, const QString &nle);
void stillWorking(UserNotificationCenter &center, const std::optional<QString> &project);
void breakReminder(UserNotificationCenter &center, int elapsedMinutes, const std::optional<QString> &project);
void promptEnableTracking(UserNotificationCenter &center);

// Where the user's answers go: (action identifier, category identifier).
void setResponseHandler(UserNotificationCenter &center, UserNotificationCenter::ResponseHandler handler);
// `done` runs once, later, whatever the answer.
void requestAuthorization(UserNotificationCenter &center, std::function<void()> done = {});

} // namespace CoreNotifications
