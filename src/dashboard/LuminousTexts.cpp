/*
 * Turns a time aggregate into what a stacked graph draws: the top of its scale, pixel positions,
 * stacked ranges and text. The functions are pure and keep no state between calls. The scale top
 * from maxVal() is the divisor in y(), so it has to stay above zero. Both stacking functions walk
 * the entities in the aggregate's order, which fixes the order of the layers from the bottom up.
 */
#include "dashboard/LuminousTexts.h"

#include "data/DurationText.h"

#include <cmath>

namespace LuminousTexts {

qint64 maxVal(const QList<TimeBucket> &buckets)
{
    qint64 largest = 0;
    for (const TimeBucket &bucket : buckets)
        largest = std::max(largest, bucket.total);
    if (largest <= 0)
        return 3600;
    // In floating point, and checked before it becomes an integer again.
    const double top = std::ceil(double(largest) / 7200.0) * 7200.0;
    // A double near the qint64 limit can round to a value that no longer fits, and converting it
    // back would be undefined. The largest multiple of 7200 that fits is used instead, which keeps
    // the top on a 2 h step.
    if (!std::isfinite(top) || top >= 9.2e18)
        return std::numeric_limits<qint64>::max() / 7200 * 7200;
    // A largest bucket of 9000 s gives ceil(1.25) * 7200 = 14400, a 4 h top.
    return std::max<qint64>(qint64(top), 3600);
}

QString title(Period period)
{
    switch (period) {
    case Period::today: return QStringLiteral("Tracked hours \u00B7 today");
    case Period::week:
    case Period::month: return QStringLiteral("Tracked hours \u00B7 by day");
    case Period::year: return QStringLiteral("Tracked hours \u00B7 by month");
    case Period::all: break;
    }
    return QStringLiteral("Tracked hours \u00B7 full history");
}

QString gridLabel(qint64 seconds)
{
    return QString::number(seconds / 3600) + u'h';
}

bool labelShown(int index, int count)
{
    if (count < 2)
        return true;
    // With 31 buckets the step is (31 + 9) / 10 = 4, so 0, 4, 8 and so on to 28 are shown, and
    // then 30 as the last.
    const int step = std::max(1, (count + 9) / 10);
    return index == count - 1 || index % step == 0;
}

double y(double seconds, qint64 maxVal)
{
    // Pixels grow downwards: 0 s lies at 240 - 26 = 214 and maxVal at 12.
    return (kHeight - kBottom) - (kHeight - kTop - kBottom) * seconds / double(maxVal);
}

double x(int index, int count, double width)
{
    // A single point has no gap to divide by, so it goes midway between the margins: 215 for a
    // width of 400.
    if (count < 2)
        return (width - kRight + kLeft) / 2;
    return kLeft + (width - kLeft - kRight) * index / double(count - 1);
}

std::pair<double, double> target(int index, int count, double width)
{
    const double inner = width - kLeft - kRight;
    // There are count slices here but count - 1 gaps in x(), so a point is generally not centred
    // in its slice. At width 400, seven buckets get 50 px each, the first from 40 to 90.
    return {kLeft + inner * index / double(count), kLeft + inner * (index + 1) / double(count)};
}

std::pair<double, double> singleBar(double width)
{
    return {std::min((width - kLeft - kRight) * 0.4, 90.0), width * 0.5};
}

QList<Series> stackedSeries(const TimeAggregate &aggregate)
{
    // One running sum per bucket. Each series starts where the one before ended: 3600 s and then
    // 1800 s in a bucket become 0 to 3600 and 3600 to 5400.
    QList<qint64> running(aggregate.buckets.size(), 0);
    QList<Series> out;
    for (const TimeEntity &entity : aggregate.entities) {
        Series series{entity.baseColor, running, {}};
        for (qsizetype j = 0; j < aggregate.buckets.size(); ++j)
            running[j] += aggregate.buckets[j].perEntity.value(entity.id, 0);
        series.upper = running;
        out.append(series);
    }
    return out;
}

QList<Segment> singleBucketSegments(const TimeAggregate &aggregate)
{
    QList<Segment> out;
    if (aggregate.buckets.size() != 1)
        return out;
    const TimeBucket &bucket = aggregate.buckets.first();
    qint64 running = 0;
    for (const TimeEntity &entity : aggregate.entities) {
        const qint64 value = bucket.perEntity.value(entity.id, 0);
        // Entities without time in this bucket get no segment, unlike stackedSeries(), which keeps
        // one series for every entity.
        if (value < 1)
            continue;
        out.append(Segment{entity.baseColor, running, running + value});
        running += value;
    }
    return out;
}

QString readout(const TimeAggregate &aggregate, int bucketIndex)
{
    // The index must be in range, since at() does not tolerate one outside the list.
    const TimeBucket &bucket = aggregate.buckets.at(bucketIndex);
    QString text = bucket.label + QStringLiteral(" \u00B7 ") + formatHM(bucket.total);
    QStringList parts;
    for (const TimeEntity &entity : aggregate.entities) {
        const qint64 value = bucket.perEntity.value(entity.id, 0);
        if (value >= 1)
            parts << entity.name + u' ' + formatHM(value);
    }
    if (!parts.isEmpty())
        text += QStringLiteral(" \u2014 ") + parts.join(QStringLiteral(" \u00B7 "));
    return text;
}

} // namespace LuminousTexts
