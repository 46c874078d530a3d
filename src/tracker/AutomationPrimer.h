#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

// Asks ahead of time for permission to automate the supported creative
// applications that are running, so the question comes from Settings rather
// than in the middle of tracking.
class ConsentBackend;
class RunningApplications;

namespace AutomationPrimer {

struct Result
{
    QString label;
    QString bundleID; // lower-cased
    bool granted = false;

    bool operator==(const Result &other) const = default;
};

struct Target
{
    QString label;
    QStringList prefixes;
};
const QList<Target> &appleEventTargets();

// Collects the running supported applications on the calling thread, then asks
// for each in turn on a worker thread. Results come in the running list's order.
QFuture<QList<Result>> primeRunningApps(RunningApplications &apps, ConsentBackend &consent);

} // namespace AutomationPrimer
