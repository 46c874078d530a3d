/*
 * Turns day texts into calendar dates and back, and finds the local moment at which a day starts.
 * The cached lookup goes through localMidnight, which relies on the strict parse, so a text that
 * parse refuses has no midnight either.
 */
#include "data/DayText.h"

#include "data/AsciiDigits.h"

namespace DayText {

std::optional<QDate> parse(QStringView text)
{
    // The length is tested first, so the indexing cannot run past a shorter text.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const int y = asciiDigits(text, 0, 4), m = asciiDigits(text, 5, 2), d = asciiDigits(text, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString format(const QDate &date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

std::optional<QDateTime> localMidnight(QStringView text)
{
    const auto date = parse(text);
    if (!date)
        return std::nullopt;
    return date->startOfDay();
}

// Refused texts are remembered too, as an empty optional. The result refers into the hash, and a
// later call that inserts can move it, so copy it before asking again.
const std::optional<QDateTime> &LocalMidnights::of(const QString &text)
{
    auto it = m_known.find(text);
    if (it == m_known.end()) {
        std::optional<QDateTime> midnight = localMidnight(text);
        if (midnight)
            midnight = midnight->toOffsetFromUtc(midnight->offsetFromUtc());
        it = m_known.insert(text, std::move(midnight));
    }
    return *it;
}

} // namespace DayText
