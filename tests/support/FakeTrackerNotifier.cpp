/*
 * Turns each notice into one line of text appended to `notices`, so a test can compare kind,
 * arguments and order as plain strings.
 */
#include "support/FakeTrackerNotifier.h"

namespace {
QString orNone(const std::optional<QString> &project)
{
    // A project that is present but empty stays an empty text, distinct from an absent one.
    return project ? *project : QStringLiteral("<none>");
}
}

FakeTrackerNotifier::FakeTrackerNotifier() { TrackerNotifier::setSharedForTesting(this); }
FakeTrackerNotifier::~FakeTrackerNotifier() { TrackerNotifier::setSharedForTesting(nullptr); }

void FakeTrackerNotifier::nowTracking(const std::optional<QString> &project, const QString &nle)
{
    notices << QStringLiteral("nowTracking ") + orNone(project) + QLatin1Char('|') + nle;
}

void FakeTrackerNotifier::stillWorking(const std::optional<QString> &project)
{
    notices << QStringLiteral("stillWorking ") + orNone(project);
}

void FakeTrackerNotifier::breakReminder(int elapsedMinutes, const std::optional<QString> &project)
{
    notices << QStringLiteral("breakReminder %1|").arg(elapsedMinutes) + orNone(project);
}

QStringList FakeTrackerNotifier::noticesStartingWith(const QString &kind) const
{
    QStringList out;
    for (const QString &n : notices) {
        if (n.startsWith(kind))
            out << n;
    }
    return out;
}
