#include "tracker/DesktopTrackerNotifier.h"

#include "tracker/CoreNotifications.h"

TrackerNotifier &TrackerNotifier::linuxBackend()
{
    static DesktopTrackerNotifier notifier;
    return notifier;
}

void DesktopTrackerNotifier::nowTracking(const std::optional<QString> &project, const QString &nle)
{
    CoreNotifications::nowTracking(project, nle);
}

void DesktopTrackerNotifier::stillWorking(const std::optional<QString> &project)
{
    CoreNotifications::stillWorking(project);
}

void DesktopTrackerNotifier::breakReminder(int elapsedMinutes, const std::optional<QString> &project)
{
    CoreNotifications::breakReminder(elapsedMinutes, project);
}

void DesktopTrackerNotifier::requestAuthorization()
{
    CoreNotifications::requestAuthorization();
}
