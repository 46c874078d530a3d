#pragma once

#include <QTimeZone>
#include <QtGlobal>
#include <vector>

// Local wall-clock fields of UTC moments without a calendar call per moment: the
// zone's offset is looked up once per stretch between two of its transitions and
// kept, so scanning years of rows costs a handful of zone lookups.
class LocalOffsets
{
public:
    explicit LocalOffsets(QTimeZone zone = QTimeZone::systemTimeZone());

    // One stretch of constant offset, [fromMs, toMs) in UTC milliseconds.
    struct Span
    {
        qint64 fromMs;
        qint64 toMs;
        qint64 offsetMs; // east of UTC
    };

    const Span &at(qint64 utcMs);

    // Wall-clock fields of `utcMs` under `span`'s offset.
    static qint64 localMs(const Span &span, qint64 utcMs) { return utcMs + span.offsetMs; }
    static qint64 julianDay(qint64 localMs);
    static int hourOfDay(qint64 localMs);
    static int weekdayRow(qint64 julianDay); // 0 Sunday … 6 Saturday

private:
    Span lookUp(qint64 utcMs) const;

    QTimeZone m_zone;
    std::vector<Span> m_spans; // sorted, disjoint
    size_t m_last = 0;
};
