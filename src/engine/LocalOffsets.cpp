/*
 * Turns UTC moments into local days, hours and weekdays by integer arithmetic. A caller takes a
 * stretch from at(), shifts the moment by that stretch's offset and hands the shifted value to the
 * static helpers. at() tries the stretch used last, then a binary search of those kept, and only
 * then lookUp(), whose answer it stores in order.
 */
#include "engine/LocalOffsets.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

namespace {
constexpr qint64 kMsPerHour = 3600 * 1000;
constexpr qint64 kMsPerDay = 24 * kMsPerHour;
constexpr qint64 kUnixEpochJulianDay = 2440588;

// Rounds down where plain division rounds toward zero: -1 ms over a day gives -1, not 0, so
// moments before 1970 fall on the day before.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}

LocalOffsets::LocalOffsets(QTimeZone zone) : m_zone(std::move(zone)) {}

qint64 LocalOffsets::julianDay(qint64 localMs)
{
    return floorDiv(localMs, kMsPerDay) + kUnixEpochJulianDay;
}

int LocalOffsets::hourOfDay(qint64 localMs)
{
    return int((localMs - floorDiv(localMs, kMsPerDay) * kMsPerDay) / kMsPerHour);
}

int LocalOffsets::weekdayRow(qint64 julianDay)
{
    // Julian day 2440588, 1 January 1970, gives 2440589 % 7 = 4, a Thursday.
    const qint64 r = (julianDay + 1) % 7;
    return int(r < 0 ? r + 7 : r);
}

LocalOffsets::Span LocalOffsets::lookUp(qint64 utcMs) const
{
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(utcMs, QTimeZone::utc());
    if (!m_zone.isValid()) {
        // No zone data: ask the C library for this hour alone.
        const qint64 from = floorDiv(utcMs, kMsPerHour) * kMsPerHour;
        const qint64 offset = qint64(QDateTime::fromMSecsSinceEpoch(from).offsetFromUtc()) * 1000;
        return {from, from + kMsPerHour, offset};
    }
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    // A transition exactly at the moment belongs to the stretch that starts there.
    const QTimeZone::OffsetData previous = m_zone.previousTransition(moment.addMSecs(1));
    const QTimeZone::OffsetData next = m_zone.nextTransition(moment);
    qint64 from = previous.atUtc.isValid() ? previous.atUtc.toMSecsSinceEpoch() : lowest;
    qint64 to = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : highest;
    // The stretch must contain the moment asked for, whatever the zone answered.
    if (from > utcMs)
        from = utcMs;
    if (to <= utcMs)
        to = utcMs + 1;
    return {from, to, qint64(m_zone.offsetFromUtc(moment)) * 1000};
}

// The reference holds only until a later call inserts a stretch, since the vector may then move
// its elements.
const LocalOffsets::Span &LocalOffsets::at(qint64 utcMs)
{
    if (m_last < m_spans.size() && m_spans[m_last].fromMs <= utcMs && utcMs < m_spans[m_last].toMs)
        return m_spans[m_last];
    // Finds the first stretch starting after the moment, so only the one before it can contain it.
    auto it = std::upper_bound(m_spans.begin(), m_spans.end(), utcMs,
                               [](qint64 ms, const Span &s) { return ms < s.fromMs; });
    if (it != m_spans.begin() && utcMs < std::prev(it)->toMs) {
        m_last = size_t(std::prev(it) - m_spans.begin());
        return m_spans[m_last];
    }
    Span span = lookUp(utcMs);
    // Keep the stretches disjoint whatever the zone answered.
    if (it != m_spans.begin())
        span.fromMs = std::max(span.fromMs, std::prev(it)->toMs);
    if (it != m_spans.end())
        span.toMs = std::min(span.toMs, it->fromMs);
    it = m_spans.insert(it, span);
    m_last = size_t(it - m_spans.begin());
    return *it;
}
