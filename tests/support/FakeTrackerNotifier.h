#pragma once

#include "tracker/TrackerNotifier.h"

#include <QStringList>

// Records the notices while alive, one line each:
// "nowTracking <project>|<nle>", "stillWorking <project>", "breakReminder <minutes>|<project>";
// an absent project reads "<none>".
class FakeTrackerNotifier : public TrackerNotifier
{
public:
    FakeTrackerNotifier();
    ~FakeTrackerNotifier() override;

    void nowTracking(const std::optional<QString> &project, const QString &nle) override;
    void stillWorking(const std::optional<QString> &project) override;
    void breakReminder(int elapsedMinutes, const std::optional<QString> &project) override;
    void requestAuthorization() override { ++authorizationRequests; }

    QStringList notices;
    int authorizationRequests = 0;

    QStringList noticesStartingWith(const QString &kind) const;
};
