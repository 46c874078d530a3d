/*
 * Time is one stored millisecond count, which moves only when a test sets or advances it.
 */
#pragma once

#include <QDateTime>

// Pins Clock::now() for the lifetime of the object.
class FakeClock
{
public:
    explicit FakeClock(const QDateTime &start);
    explicit FakeClock(qint64 msSinceEpoch);
    ~FakeClock();

    void set(const QDateTime &moment);
    void setMs(qint64 ms) { m_ms = ms; }
    void advanceMs(qint64 ms) { m_ms += ms; }
    // Fractions of a millisecond are dropped: 0.0015 s adds 1 ms.
    void advanceSeconds(double s) { m_ms += qint64(s * 1000.0); }
    qint64 ms() const { return m_ms; }

private:
    qint64 m_ms = 0;
};
