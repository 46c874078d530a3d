#pragma once

#include "data/SessionRecords.h"

#include <QDateTime>
#include <QList>
#include <optional>
#include <utility>

// The span of time the main window shows.
enum class Period { today, week, month, year, all };

namespace PeriodInfo {
inline constexpr Period allCases[] = {Period::today, Period::week, Period::month, Period::year, Period::all};
QString rawValue(Period period);
std::optional<Period> fromRawValue(const QString &raw); // exact texts only
}

// Half-open ranges [start, end) in local calendar days; weeks start on Sunday.
namespace PeriodFilter {
std::pair<QDateTime, QDateTime> bounds(Period period, const QDateTime &now);
QList<LogRow> filter(const QList<LogRow> &rows, Period period, const QDateTime &now);
}

// One session as the screens list it.
struct SessionSummary
{
    QString name;
    qint64 seconds = 0;
    QString lastDate;
    std::optional<QString> app;
    qint64 rows = 0; // the log rows behind `seconds`

    bool operator==(const SessionSummary &) const = default;
};
