/*
 * Reads the time through one replaceable source, so that the three forms of "now" follow a pinned
 * time together.
 */
#include "platform/Clock.h"

namespace {
Clock::Source &source()
{
    static Clock::Source s;
    return s;
}
}

qint64 Clock::nowMs()
{
    const Source &s = source();
    return s ? s() : QDateTime::currentMSecsSinceEpoch();
}

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

double Clock::nowSeconds()
{
    return double(nowMs()) / 1000.0;
}

void Clock::setSourceForTesting(Source s)
{
    source() = std::move(s);
}
