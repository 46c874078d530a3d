#pragma once

#include "data/SessionRecords.h"
#include "engine/SessionLog.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The time window of the Insights tab; windows keep the time of day of "now" and
// have no upper bound.
enum class InsightsScope { days7, days30, days90, year, all };

namespace InsightsScopes {
inline constexpr InsightsScope allCases[] = {InsightsScope::days7, InsightsScope::days30, InsightsScope::days90,
                                             InsightsScope::year, InsightsScope::all};
QString rawValue(InsightsScope scope); // "days7", …
QString label(InsightsScope scope);    // "7 days", …, "All time"
// None for "All time".
std::optional<QDateTime> rangeStart(InsightsScope scope, const QDateTime &now);
}

using HourValues = std::array<double, 24>;

struct AppHours
{
    QString nle;
    HourValues perHour{};

    bool operator==(const AppHours &) const = default;
};

// How the user works within one window: where the tracked hours fall in the week,
// days worked and streaks, late nights, the peak hour and the busiest applications.
struct InsightsSnapshot
{
    std::array<HourValues, 7> heatmap{}; // hours; row 0 Sunday, column the hour of day
    qint64 sessionCount = 0;             // tracked rows
    qint64 totalSeconds = 0;
    int daysWorked = 0;                  // tracked or manual
    int currentStreak = 0;
    int longestStreak = 0;
    int lateNightCount = 0;
    std::optional<int> peakHour;
    std::optional<int> peakWeekday;
    QList<AppHours> perNLEHourly;        // the six busiest, busiest first
    QString personalityTagline;
    qint64 manualSessionCount = 0;
    qint64 manualSeconds = 0;

    bool operator==(const InsightsSnapshot &) const = default;
};

namespace InsightsAnalytics {

// Pure: the rows as read, the window and the moment it is asked. Calendar fields
// come from the process's local time zone.
InsightsSnapshot build(const QList<LogRow> &rows, InsightsScope scope, const QDateTime &now);
// The same over a decoded log, a row at a time: no list of every row is made.
InsightsSnapshot buildFromLog(const SessionLog &log, InsightsScope scope, const QDateTime &now);

QString buildTagline(const InsightsSnapshot &snap);

// A row's slicing never runs past this many days after its start.
inline constexpr qint64 kLongestRowDays = 366;

} // namespace InsightsAnalytics
