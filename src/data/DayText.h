#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

// Day texts "yyyy-MM-dd" of the session log: ASCII digits, a real calendar day,
// read as local midnight.
namespace DayText {
std::optional<QDate> parse(QStringView text);
QString format(const QDate &date);
std::optional<QDateTime> localMidnight(QStringView text);

// localMidnight with each distinct text converted once, every conversion to local
// time consulting the zone anew while a log's thousands of sessions share few days.
// Each midnight is kept at its fixed offset from UTC: the same moment and wall-clock
// fields, whose moment is then read without another zone lookup.
class LocalMidnights
{
public:
    const std::optional<QDateTime> &of(const QString &text);

private:
    QHash<QString, std::optional<QDateTime>> m_known;
};
}
