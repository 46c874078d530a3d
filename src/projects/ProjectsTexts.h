#pragma once

#include "models/HourFigures.h"

#include <QString>
#include <optional>

// The Projects board's texts as pure functions of values.
namespace ProjectsTexts {

// "0 sessions", "1 session", "-2 sessions".
QString countLine(qint64 count, const QString &noun);
QString inboxEmpty(bool hideBilled);
QString billedToggle(bool hideBilled);
QString billedToggleSymbol(bool hideBilled);
QString timelineToggle(bool open);

// The card's line under the name: client, sessions and the effective rate.
QString cardSecondaryLine(const std::optional<QString> &clientName, qint64 sessionCount,
                          const std::optional<double> &price, qint64 trackedSeconds);
// "$85/hr effective"; "—/hr" without a price, without time or for a rate that no
// whole number can hold.
QString rateText(const std::optional<double> &price, qint64 trackedSeconds);
using HourFigures::estimateHours;

struct EstimateRow
{
    QString progress;  // "9% of 12h estimate"
    QString remaining; // "10h 57m left", "2h 30m over"
    bool over = false;
    double fraction = 0; // of the bar, 0 to 1
};
// None when the estimate is missing, 0 or negative ("No hour estimate").
std::optional<EstimateRow> estimateRow(const std::optional<double> &estimatedHours, qint64 trackedSeconds);
QString noEstimate();

QString assignHere(qint64 selectedCount);
QString selectedCount(qint64 count);
QString bulkAssignTitle(qint64 count);
QString chipAccessibleName(const QString &name, qint64 seconds);
// While selected: "Drag to move all 3 selected sessions"; else how clicks select.
QString chipToolTip(bool selected, qint64 bulkCount);
// An inbox row's hover text: its whole name over how clicks act on it.
QString inboxRowToolTip(const QString &name, const QString &hint);
// What a screen reader says an inbox row is and how the keyboard moves it to a project.
QString inboxRowDescription(bool selected);
QString inboxListName();

using HourFigures::roundedWhole;

} // namespace ProjectsTexts
