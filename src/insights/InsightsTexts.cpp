/*
 * Turns the figures of the Insights tab into the strings it shows. The functions keep no state
 * between calls: each takes plain values, settles plurals and missing values itself, and leaves
 * the format of hours and durations to InsightsFormat. The hour values and rows use the same
 * indexes as the heatmap, with row 0 for Sunday.
 */
#include "insights/InsightsTexts.h"

#include "engine/InsightsFormat.h"

#include <algorithm>
#include <numeric>

using InsightsFormat::formatHoursDecimal;
using InsightsFormat::hourLabel;

namespace InsightsTexts {

namespace {
// Keeps the name tables from being read out of bounds: -1 becomes Sunday, 9 becomes Saturday.
int clampRow(int row) { return std::clamp(row, 0, 6); }
}

QString weekdayName(int row)
{
    static const char *const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return QString::fromLatin1(names[clampRow(row)]);
}

QString weekdayShort(int row)
{
    static const char *const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return QString::fromLatin1(names[clampRow(row)]);
}

QString subtitle(qint64 sessions)
{
    // arg() fills the lowest-numbered marker still open, so the calls must follow the order of the
    // markers.
    return QStringLiteral("How you actually work, drawn from %1 auto-tracked session%2 in the selected window.")
        .arg(sessions)
        .arg(sessions == 1 ? QString() : QStringLiteral("s"));
}

QString manualNote(qint64 entries, qint64 seconds)
{
    // InsightsView hides the whole note row when it gets this empty string.
    if (entries < 1)
        return QString();
    // Seconds become fractional hours before formatting: 5400 gives 1.5.
    return QStringLiteral("%1 manual %2 (%3) excluded from the heatmap, their timestamps reflect when they were "
                          "created, not when the work happened.")
        .arg(entries)
        .arg(entries == 1 ? QStringLiteral("entry") : QStringLiteral("entries"))
        .arg(formatHoursDecimal(double(seconds) / 3600.0));
}

QString peakValue(const std::optional<int> &hour)
{
    // Tests whether an hour is present, not its value, so hour 0 still gets its label and only a
    // missing hour gets the dash.
    return hour ? hourLabel(*hour) : QStringLiteral("—");
}

QString peakSub(const std::optional<int> &weekday)
{
    return weekday ? weekdayName(*weekday) : QString();
}

QString streakValue(int days)
{
    return QStringLiteral("%1 day%2").arg(days).arg(days == 1 ? QString() : QStringLiteral("s"));
}

QString streakSub(int current)
{
    return current >= 1 ? QStringLiteral("Currently on %1").arg(current) : QStringLiteral("No active streak");
}

QString lateSub()
{
    return QStringLiteral("Sessions after 11pm");
}

QString hoverHint()
{
    return QStringLiteral("Hover any cell for the hour total");
}

QString hoverLabel(int row, int hour, double hours)
{
    return weekdayName(row) + QLatin1Char(' ') + hourLabel(hour) + QStringLiteral(" · ") + formatHoursDecimal(hours);
}

QString averageSession(qint64 totalSeconds, qint64 sessions)
{
    // Whole-number division drops the fraction, so 100 seconds over 3 sessions count as 33. No
    // sessions gives 0 instead of a division by zero.
    return InsightsFormat::formatSessionLength(sessions > 0 ? totalSeconds / sessions : 0);
}

QString totalTracked(qint64 totalSeconds)
{
    return formatHoursDecimal(double(totalSeconds) / 3600.0);
}

QString appsCount(qsizetype strips)
{
    return QStringLiteral("%1 apps").arg(strips);
}

int stripPeak(const HourValues &perHour)
{
    // max_element() returns the first of equal values: a tie between 9 and 14 gives 9, and a strip
    // of zeros gives 0.
    return int(std::max_element(perHour.cbegin(), perHour.cend()) - perHour.cbegin());
}

QString stripCaption(const HourValues &perHour)
{
    // The start value 0.0 makes the sum a double; a plain 0 would cut the fraction at every step.
    const double total = std::accumulate(perHour.cbegin(), perHour.cend(), 0.0);
    return QStringLiteral("Peak ") + hourLabel(stripPeak(perHour)) + QStringLiteral(" · ") + formatHoursDecimal(total)
           + QStringLiteral(" total");
}

} // namespace InsightsTexts
