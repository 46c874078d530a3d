/*
 * Words the tracking notices and hands them to the notification center that the caller passes in.
 * Each notice function builds its text from its arguments and ends in one shared helper, which
 * fills the request and adds it. A notice refers to its buttons only by category identifier, so
 * the categories have to be registered for that identifier to lead anywhere. Nothing is kept here
 * between calls.
 */
#include "tracker/CoreNotifications.h"

#include "platform/AppInfo.h"
#include "tracker/CoreStatusState.h"

namespace CoreNotifications {

namespace {

void post(UserNotificationCenter &center, const QString &subtitle, const QString &body, bool sound, const QString &category,
          const QString &identifier)
{
    // Each kind of notice comes with one fixed identifier, whatever project it names, so two
    // notices of the same kind reach the center under the same identifier.
    NotificationRequest request;
    request.identifier = identifier;
    request.content.title = AppInfo::displayName();
    request.content.subtitle = subtitle;
    request.content.body = body;
    request.content.sound = sound;
    request.content.categoryIdentifier = category;
    center.add(request);
}

} // namespace

QList<NotificationCategory> categories()
{
    using A = NotificationAction;
    return {
        {kBreakReminderCategory,
         {{kTakeBreakAction, QStringLiteral("Take a Break"), A::None},
          {kKeepWorkingAction, QStringLiteral("Keep Working"), A::None}}},
        {kIdleReturnCategory,
         {{kIncludeIdleAction, QStringLiteral("Include this time"), A::None},
          {kDiscardIdleAction, QStringLiteral("Discard"), A::Destructive}}},
        {kEnableTrackingCategory,
         {{kOpenTrackingSettingsAction, QStringLiteral("Open Settings"), A::Foreground}}},
    };
}

void registerCategories(UserNotificationCenter &center)
{
    center.setNotificationCategories(categories());
}

void nowTracking(UserNotificationCenter &center, const std::optional<QString> &project, const QString &nle)
{
    // Project "Reel" in Blender reads "Reel  ·  Blender"; an absent, empty or "Unknown" project
    // leaves just "Blender".
    const QString body = isValidProjectName(project) ? *project + QStringLiteral("  \u00B7  ") + nle : nle;
    post(center, QStringLiteral("Now tracking"), body, false, QString(), kNowTrackingIdentifier);
}

void stillWorking(UserNotificationCenter &center, const std::optional<QString> &project)
{
    const QString body = isValidProjectName(project)
                             ? QStringLiteral("Timer paused due to inactivity on ") + *project + QLatin1Char('.')
                             : QStringLiteral("Timer paused due to inactivity.");
    post(center, QStringLiteral("Still working?"), body, false, QString(), kStillWorkingIdentifier);
}

void breakReminder(UserNotificationCenter &center, int elapsedMinutes, const std::optional<QString> &project)
{
    // The lead carries its own separator, so without a usable project the body starts at the
    // number: "50 minutes in." instead of "Reel · 50 minutes in."
    const QString lead = isValidProjectName(project) ? *project + QStringLiteral(" \u00B7 ") : QString();
    const QString body = lead + QString::number(elapsedMinutes) + QStringLiteral(" minutes in. Stretching helps.");
    post(center, QStringLiteral("Time for a break?"), body, true, kBreakReminderCategory, kBreakReminderIdentifier);
}

void promptEnableTracking(UserNotificationCenter &center)
{
    post(center, QStringLiteral("Automatic tracking is off"),
         QStringLiteral("Turn it on in Settings \u2192 Tracking to start logging your time automatically."), true,
         kEnableTrackingCategory, kEnableTrackingIdentifier);
}

void setResponseHandler(UserNotificationCenter &center, UserNotificationCenter::ResponseHandler handler)
{
    center.setResponseHandler(std::move(handler));
}

void requestAuthorization(UserNotificationCenter &center, std::function<void()> done)
{
    // The callback is moved into the closure because the answer may come after this function has
    // returned. It is tested first: the default is an empty std::function, and calling one throws.
    center.requestAuthorization([done = std::move(done)](bool) {
        if (done)
            done();
    });
}

} // namespace CoreNotifications
