/*
 * Forwards each tracker notice to its CoreNotifications counterpart, adding the center this object
 * was built with, and supplies the notifier shared by the whole process.
 */
#include "tracker/DesktopTrackerNotifier.h"

#include "platform/UserNotificationCenter.h"
#include "tracker/CoreNotifications.h"


void DesktopTrackerNotifier::nowTracking(const std::optional<QString> &project, const QString &nle)
{
    CoreNotifications::nowTracking(m_center, project, nle);
}

void DesktopTrackerNotifier::stillWorking(const std::optional<QString> &project)
{
    CoreNotifications::stillWorking(m_center, project);
}

void DesktopTrackerNotifier::breakReminder(int elapsedMinutes, const std::optional<QString> &project)
{
    CoreNotifications::breakReminder(m_center, elapsedMinutes, project);
}

void DesktopTrackerNotifier::requestAuthorization()
{
    CoreNotifications::requestAuthorization(m_center);
}

TrackerNotifier &TrackerNotifier::linuxBackend()
{
    // Created on the first call and returned by each later one; the center is taken by reference,
    // so it has to stay alive as long as this object.
    static DesktopTrackerNotifier notifier(UserNotificationCenter::linuxBackend());
    return notifier;
}
