#pragma once

#include "platform/PlatformLayer.h"

#include <QString>
#include <optional>

// The notices the status reader and the break reminders post about tracking.
// The default backend hands them to the desktop's notifications; tests put a
// recording fake in its place.
class TrackerNotifier : public PlatformLayer<TrackerNotifier>
{
public:
    virtual ~TrackerNotifier() = default;

    virtual void nowTracking(const std::optional<QString> &project, const QString &nle) = 0;
    virtual void stillWorking(const std::optional<QString> &project) = 0;
    virtual void breakReminder(int elapsedMinutes, const std::optional<QString> &project) = 0;
    // Asked once when the break ticker starts; the answer is not needed.
    virtual void requestAuthorization() = 0;

    static TrackerNotifier &linuxBackend();
};
