/*
 * Both lists are public, so a test may edit them directly as well as through add().
 */
#pragma once

#include "platform/RunningApplications.h"

// Stands in for the running-applications list while alive.
class FakeRunningApplications : public RunningApplications
{
public:
    FakeRunningApplications();
    ~FakeRunningApplications() override;

    // Returned by value, so a later add() leaves lists already handed out unchanged.
    QList<RunningApplication> list() override { return running; }
    bool terminate(qint64 pid) override;

    void add(qint64 pid, const QString &bundleIdentifier, const QString &executablePath = QString());

    QList<RunningApplication> running;
    QList<qint64> terminated;
};
