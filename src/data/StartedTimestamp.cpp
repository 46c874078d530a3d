/*
 * Turns a start value, held as text or as Unix seconds, into a QDateTime. Text is tried first as a
 * date and time with a zone, which gives UTC, and then in the forms without a zone, which are read
 * as local time. The patterns check only the shape and the number of digits; whether the numbers
 * form a real date and time is left to QDate and QTime, and a failure there gives none.
 */
#include "data/StartedTimestamp.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace {

struct Fields
{
    // The time parts default to 0 so that a text with only a day can leave them out.
    int year, month, day, hour = 0, minute = 0, second = 0, msec = 0;
};

std::optional<QDateTime> localDateTime(const Fields &f, bool withTime)
{
    const QDate date(f.year, f.month, f.day);
    if (!date.isValid())
        return std::nullopt;
    // The day's first moment is not 00:00 in a zone whose clock change skips midnight, so Qt is
    // asked for it.
    if (!withTime)
        return date.startOfDay();
    const QTime time(f.hour, f.minute, f.second, f.msec);
    if (!time.isValid())
        return std::nullopt;
    const QDateTime dt(date, time);
    // A valid date and a valid time can still name a local moment that a clock change skips, which
    // Qt may report as invalid.
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

// Padding before cutting keeps the place value of a short fraction: "5" gives 500, "05" gives 50
// and "123999" gives 123.
int msecFromFraction(const QString &digits)
{
    // Keep millisecond precision; the rest of the fraction is dropped, not rounded up
    // past 999.
    const QString ms = (digits + QStringLiteral("000")).left(3);
    return ms.toInt();
}

std::optional<QDateTime> parseInternet(const QRegularExpressionMatch &m, bool hasFraction)
{
    Fields f{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
             m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), 0};
    if (hasFraction)
        f.msec = msecFromFraction(m.captured(7));
    // The fraction takes group 7 when there is one and moves the zone to group 8.
    const QString zone = m.captured(hasFraction ? 8 : 7);
    const QDate date(f.year, f.month, f.day);
    const QTime time(f.hour, f.minute, f.second, f.msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z")) {
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(4, 2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // "+05:30" gives 19800 and "-05:30" gives -19800; the sign covers the minutes too.
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.at(0) == QLatin1Char('-') ? -1 : 1);
    }
    return QDateTime(date, time, QTimeZone(offsetSeconds)).toUTC();
}

} // namespace

namespace {
// Holds groups 1 to 6, year to second. Callers read what they append from group 7 on, so another
// group here would shift their indexes.
const QString &dateTimePattern()
{
    static const QString pattern = QStringLiteral(R"(([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2}))");
    return pattern;
}
}

std::optional<QDateTime> StartedTimestamp::parseInternetDateTime(const QString &text)
{
    // The patterns end in \z because $ would also accept a line break after the text.
    static const QString zone = QStringLiteral(R"((Z|[+-][0-9]{2}:[0-9]{2}))");
    static const QRegularExpression withFraction(
        QStringLiteral("^") + dateTimePattern() + QStringLiteral(R"(\.([0-9]+))") + zone + QStringLiteral(R"(\z)"));
    static const QRegularExpression withoutFraction(QStringLiteral("^") + dateTimePattern() + zone + QStringLiteral(R"(\z)"));

    QRegularExpressionMatch m = withFraction.match(text);
    if (m.hasMatch())
        return parseInternet(m, true);
    m = withoutFraction.match(text);
    if (m.hasMatch())
        return parseInternet(m, false);
    return std::nullopt;
}

std::optional<QDateTime> StartedTimestamp::parseTolerant(const QString &text)
{
    const QString &dateTime = dateTimePattern();
    // Exactly six digits: a local time ending in ".5" matches no pattern and gives none.
    static const QRegularExpression localMicros(QStringLiteral("^") + dateTime + QStringLiteral(R"(\.([0-9]{6})\z)"));
    static const QRegularExpression localT(QStringLiteral("^") + dateTime + QStringLiteral(R"(\z)"));
    static const QRegularExpression localSpace(
        QStringLiteral(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2})\z)"));
    static const QRegularExpression dayOnly(QStringLiteral(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})\z)"));

    if (auto internet = parseInternetDateTime(text))
        return internet;

    QRegularExpressionMatch m;
    auto fields = [](const QRegularExpressionMatch &match, bool withTime) {
        Fields f{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
        if (withTime) {
            f.hour = match.captured(4).toInt();
            f.minute = match.captured(5).toInt();
            f.second = match.captured(6).toInt();
        }
        return f;
    };
    m = localMicros.match(text);
    if (m.hasMatch()) {
        Fields f = fields(m, true);
        f.msec = msecFromFraction(m.captured(7));
        return localDateTime(f, true);
    }
    for (const QRegularExpression *re : {&localT, &localSpace}) {
        m = re->match(text);
        if (m.hasMatch())
            return localDateTime(fields(m, true), true);
    }
    m = dayOnly.match(text);
    if (m.hasMatch())
        return localDateTime(fields(m, false), false);
    return std::nullopt;
}

std::optional<QDateTime> StartedTimestamp::date() const
{
    if (isIso())
        return parseTolerant(text());
    const double s = seconds();
    // The limit keeps the product below in range: 1e14 s is 1e17 ms, while a qint64 holds about
    // 9.2e18. NaN and infinity have no whole number to round to.
    if (!std::isfinite(s) || std::fabs(s) > 1e14)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(s * 1000.0)), QTimeZone::utc());
}
