#pragma once

#include <QString>

// Clock hours and durations as the Insights tab writes them.
namespace InsightsFormat {
QString hourLabel(int hour);        // 0 → "12am", 13 → "1pm"
QString compactHourLabel(int hour); // 0 → "12a", 15 → "3p"
QString formatHoursDecimal(double hours);   // "0h", "45m", "1.5h", "11h"
QString formatSessionLength(qint64 seconds); // "—", "59m", "2h", "1h 30m"
}
