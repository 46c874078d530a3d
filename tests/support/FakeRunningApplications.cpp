/*
 * Serves a list the test fills and logs termination requests.
 */
#include "support/FakeRunningApplications.h"

FakeRunningApplications::FakeRunningApplications() { RunningApplications::setSharedForTesting(this); }
FakeRunningApplications::~FakeRunningApplications() { RunningApplications::setSharedForTesting(nullptr); }

bool FakeRunningApplications::terminate(qint64 pid)
{
    // Only noted: `running` keeps the entry, and a pid that is not listed gets true as well.
    terminated << pid;
    return true;
}

void FakeRunningApplications::add(qint64 pid, const QString &bundleIdentifier, const QString &executablePath)
{
    running.append({pid, bundleIdentifier, executablePath});
}
