/*
 * Writes clock hours and durations as short labels, with coarser units as the values grow and with
 * minutes cut off, not rounded.
 */
#include "engine/InsightsFormat.h"

#include <cmath>
#include <algorithm>
#include <charconv>

namespace InsightsFormat {

QString hourLabel(int hour)
{
    // Hours 0 and 12 both leave no remainder and are written as 12, so 0 gives "12am" and 12 gives
    // "12pm".
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(twelve) + (hour < 12 ? QLatin1String("am") : QLatin1String("pm"));
}

QString compactHourLabel(int hour)
{
    if (hour == 0)
        return QStringLiteral("12a");
    if (hour == 12)
        return QStringLiteral("12p");
    return hour < 12 ? QString::number(hour) + QLatin1Char('a') : QString::number(hour - 12) + QLatin1Char('p');
}

QString formatHoursDecimal(double hours)
{
    if (hours == 0 || !std::isfinite(hours))
        return QStringLiteral("0h");
    // Truncation keeps this branch below an hour: 0.999 hours are 59.94 minutes and show as "59m",
    // not "60m".
    if (hours < 1)
        return QString::number(qint64(std::trunc(hours * 60))) + QLatin1Char('m');
    if (hours < 10) {
        // As printf's "%.1f" in the C locale: the process locale never picks the mark.
        char buffer[32];
        // No terminator is written, so the text's length comes from `end`.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, hours, std::chars_format::fixed, 1);
        return QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0) + QLatin1Char('h');
    }
    // Sums saturate well below this; the clamp keeps the conversion defined.
    return QString::number(qint64(std::round(std::min(hours, 9.0e15)))) + QLatin1Char('h');
}

QString formatSessionLength(qint64 seconds)
{
    // The dash is for exactly zero; 45 seconds give "0m".
    if (seconds == 0)
        return QStringLiteral("—");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QLatin1Char('m');
    const qint64 hours = seconds / 3600;
    const qint64 rest = seconds % 3600;
    // Leftover seconds alone add no minutes: 7,230 seconds give "2h", 5,400 give "1h 30m".
    if (rest < 60)
        return QString::number(hours) + QLatin1Char('h');
    return QString::number(hours) + QLatin1String("h ") + QString::number(rest / 60) + QLatin1Char('m');
}

} // namespace InsightsFormat
