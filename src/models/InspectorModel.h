#pragma once

#include "models/ProjectInspectorInputs.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

class SessionLog;

// One day of the inspector's activity chart.
struct InspectorDay
{
    QString day;   // the log's date text
    QString label; // "Mar 4", or the text itself when it is no date
    qint64 seconds = 0;

    bool operator==(const InspectorDay &) const = default;
};

// One application's share of a project's tracked time.
struct InspectorAppShare
{
    QString app;
    qint64 seconds = 0;

    bool operator==(const InspectorAppShare &) const = default;
};

struct InspectorProjection
{
    double fraction = 0; // of the bar, 0 to 1
    bool over = false;
    QString tracked;     // "10h 00m tracked"
    QString projected;   // "of 40h projected", "1h 30m over 7.5h"

    bool operator==(const InspectorProjection &) const = default;
};

// Everything the project inspector shows, derived from the board's inputs and the
// session log, without widgets.
struct InspectorFigures
{
    QString title;
    bool invoiced = false;
    std::optional<QString> client; // none: "No client"
    QString sessionCount;          // "· 3 sessions"

    QString budget;
    QString hoursTracked;
    QString remaining;
    QString effectiveRate;
    QString projectedHours;
    QString rateAtProjected;

    std::optional<InspectorProjection> projection; // only with an estimate above 0
    QList<InspectorDay> days;                      // oldest first; empty: no activity section
    qint64 largestDay = 0;
    QList<InspectorAppShare> apps;                 // most seconds first; empty: nothing tracked

    bool operator==(const InspectorFigures &) const = default;
};

namespace InspectorModel {

QString notSet();
// "$88/hr": half away from zero, no grouping; "Not set" for none or a value that no
// 64-bit whole number holds.
QString rateOrNotSet(std::optional<double> rate);
// "1h 30m over", "0h 25m left", "Estimate reached", "Not set". The difference is
// rounded to whole seconds before minutes are cut, so it agrees with the projection.
QString remainingText(std::optional<double> estimatedHours, qint64 trackedSeconds);

// The days of the project's sessions in the log, sorted as texts; rows without a date
// are left out. Labels use the given locale.
QList<InspectorDay> dailyActivity(const SessionLog &log, const QList<SessionSummary> &sessions,
                                  const QLocale &locale);
// Seconds per application (none or empty: "Other"); tracked time beyond the sessions'
// sum goes to "Other". Nothing when nothing was tracked.
QList<InspectorAppShare> appShares(const QList<SessionSummary> &sessions, qint64 trackedSeconds);

InspectorFigures derive(const ProjectInspectorInputs &inputs, const SessionLog &log,
                        const QLocale &locale = QLocale());

} // namespace InspectorModel
