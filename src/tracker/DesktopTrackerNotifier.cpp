#include "tracker/DesktopTrackerNotifier.h"

TrackerNotifier &TrackerNotifier::linuxBackend()
{
    static DesktopTrackerNotifier notifier;
    return notifier;
}

// Not connected to the desktop's notifications yet: notices are dropped, which is
// also what happens when no notification service answers.
void DesktopTrackerNotifier::nowTracking(const std::optional<QString> &, const QString &) {}
void DesktopTrackerNotifier::stillWorking(const std::optional<QString> &) {}
void DesktopTrackerNotifier::breakReminder(int, const std::optional<QString> &) {}
void DesktopTrackerNotifier::requestAuthorization() {}
