/*
 * Implements the tracker's notice interface on top of a notification center that is handed in at
 * construction and used for every call.
 */
#pragma once

#include "tracker/TrackerNotifier.h"

// The tracker notices as the desktop shows them, through CoreNotifications.
class UserNotificationCenter;

class DesktopTrackerNotifier : public TrackerNotifier
{
public:
    explicit DesktopTrackerNotifier(UserNotificationCenter &center) : m_center(center) {}

    void nowTracking(const std::optional<QString> &project, const QString &nle) override;
    void stillWorking(const std::optional<QString> &project) override;
    void breakReminder(int elapsedMinutes, const std::optional<QString> &project) override;
    void requestAuthorization() override;

private:
    // Not owned: whoever creates the notifier must keep the center alive longer.
    UserNotificationCenter &m_center;
};
