/*
 * Installs a lambda reading this object's millisecond count as the clock's source; destruction
 * puts an empty source in its place.
 */
#include "support/FakeClock.h"

#include "platform/Clock.h"

FakeClock::FakeClock(const QDateTime &start) : FakeClock(start.toMSecsSinceEpoch()) {}

FakeClock::FakeClock(qint64 msSinceEpoch) : m_ms(msSinceEpoch)
{
    Clock::setSourceForTesting([this] { return m_ms; });
}

FakeClock::~FakeClock()
{
    Clock::setSourceForTesting({});
}

void FakeClock::set(const QDateTime &moment)
{
    m_ms = moment.toMSecsSinceEpoch();
}
