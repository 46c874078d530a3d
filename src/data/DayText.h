#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Day texts "yyyy-MM-dd" of the session log: ASCII digits, a real calendar day,
// read as local midnight.
namespace DayText {
std::optional<QDate> parse(QStringView text);
QString format(const QDate &date);
std::optional<QDateTime> localMidnight(QStringView text);
}
