#pragma once

#include "engine/InsightsAnalytics.h"

#include <QString>
#include <optional>

// Every text of the Insights tab, from values.
namespace InsightsTexts {

QString weekdayName(int row);  // row 0 Sunday; out of range clamps
QString weekdayShort(int row); // "Sun" …

QString subtitle(qint64 sessions);
// Empty without manual rows.
QString manualNote(qint64 entries, qint64 seconds);

QString peakValue(const std::optional<int> &hour);
QString peakSub(const std::optional<int> &weekday);
QString streakValue(int days);
QString streakSub(int current);
QString lateSub();

QString hoverHint();
QString hoverLabel(int row, int hour, double hours);

QString averageSession(qint64 totalSeconds, qint64 sessions);
QString totalTracked(qint64 totalSeconds);

QString appsCount(qsizetype strips);
QString stripCaption(const HourValues &perHour);
int stripPeak(const HourValues &perHour); // first hour holding the most

} // namespace InsightsTexts
