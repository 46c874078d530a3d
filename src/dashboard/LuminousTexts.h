#pragma once

#include "engine/TimeResults.h"

#include <QList>
#include <QString>

// The luminous graph's scale, geometry and texts, free of widgets.
namespace LuminousTexts {

inline constexpr double kHeight = 240;
inline constexpr double kLeft = 40;
inline constexpr double kRight = 10;
inline constexpr double kTop = 12;
inline constexpr double kBottom = 26;

inline const QString kInitialReadout = QStringLiteral("Select a date for its breakdown, or a name for details.");

struct Series
{
    ColorToken color;
    QList<qint64> lower;
    QList<qint64> upper;
};

struct Segment
{
    ColorToken color;
    qint64 lo = 0;
    qint64 hi = 0;
};

// The top of the scale: the largest bucket rounded up to 2 h steps, at least 1 h.
qint64 maxVal(const QList<TimeBucket> &buckets);
QString title(Period period);
QString gridLabel(qint64 seconds); // "2h"
// Which bucket labels are drawn: every ceil(n / 10)-th and the last.
bool labelShown(int index, int count);

double y(double seconds, qint64 maxVal);
double x(int index, int count, double width);
// Click target i: an equal slice of the inner width.
std::pair<double, double> target(int index, int count, double width);
// The single-bucket bar: width and centre x.
std::pair<double, double> singleBar(double width);

QList<Series> stackedSeries(const TimeAggregate &aggregate);
QList<Segment> singleBucketSegments(const TimeAggregate &aggregate);
QString readout(const TimeAggregate &aggregate, int bucket);

} // namespace LuminousTexts
