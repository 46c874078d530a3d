/*
 * Reads and writes moments as text. Parsing goes from the fixed layout to the digits, then the
 * zone, and last the calendar and clock ranges; a failure at one of these steps gives none.
 * Formatting works from the milliseconds since 1970, so the time zone the moment is held in does
 * not affect the text.
 */
#include "data/InternetDateTime.h"

#include "data/AsciiDigits.h"

#include <QTimeZone>

namespace InternetDateTime {

namespace {

// Seconds east of UTC for "Z" or "+HH:MM"/"-HH:MM"; none for anything else.
std::optional<int> zoneOffset(QStringView zone)
{
    if (zone == u"Z")
        return 0;
    if (zone.size() != 6 || (zone[0] != u'+' && zone[0] != u'-') || zone[3] != u':')
        return std::nullopt;
    const int h = asciiDigits(zone, 1, 2), m = asciiDigits(zone, 4, 2);
    if (h < 0 || m < 0 || h > 23 || m > 59)
        return std::nullopt;
    const int offset = h * 3600 + m * 60;
    return zone[0] == u'-' ? -offset : offset;
}
}

std::optional<QDateTime> parse(QStringView text)
{
    // yyyy-MM-ddTHH:mm:ss followed by the zone
    if (text.size() < 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':'
        || text[16] != u':')
        return std::nullopt;
    const int y = asciiDigits(text, 0, 4), mo = asciiDigits(text, 5, 2), d = asciiDigits(text, 8, 2);
    const int h = asciiDigits(text, 11, 2), mi = asciiDigits(text, 14, 2), s = asciiDigits(text, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    // The date and time fill the first 19 characters, and the rest must be the zone alone, so
    // ".5Z" fails here.
    const auto offset = zoneOffset(text.sliced(19));
    if (!offset)
        return std::nullopt;
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // "2025-03-14T09:30:00+01:00" comes out as 08:30 UTC on the same day.
    return QDateTime(date, time, QTimeZone(*offset)).toUTC();
}

QString format(const QDateTime &moment)
{
    if (!moment.isValid())
        return QString();
    const qint64 ms = moment.toMSecsSinceEpoch();
    // Rounds down on both sides of 1970, where plain division would go toward zero: -1 ms gives
    // -((1 + 999) / 1000) = -1, the second before the epoch.
    const qint64 wholeSeconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(wholeSeconds, Qt::UTC);
    const QDate d = utc.date();
    const QTime t = utc.time();
    if (d.year() < 1 || d.year() > 9999)
        return QString();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second());
}

} // namespace InternetDateTime
