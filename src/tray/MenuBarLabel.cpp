/*
 * Keeps a copy of the status reader's state and emits changed only when that copy differs from the
 * new state. start takes the current state before it starts the bus, and the reader's stateChanged
 * signal leads to the same comparison.
 */
#include "tray/MenuBarLabel.h"

#include "data/DataChangeBus.h"
#include "tracker/CoreStatusReader.h"

MenuBarLabel::MenuBarLabel(CoreStatusReader &reader, DataChangeBus &bus, QObject *parent)
    : QObject(parent), m_reader(reader), m_bus(bus)
{
    connect(&m_reader, &CoreStatusReader::stateChanged, this, &MenuBarLabel::follow);
}

void MenuBarLabel::start()
{
    if (m_started)
        return;
    m_started = true;
    follow();
    m_bus.start();
}

void MenuBarLabel::follow()
{
    if (m_reader.state() == m_snapshot)
        return;
    m_snapshot = m_reader.state();
    Q_EMIT changed();
}

QString MenuBarLabel::symbolFor(const CoreStatusState &state)
{
    if (!state.isTracking())
        return QStringLiteral("stopwatch");
    // Idle is tested before paused, so a tracker that is both shows "zzz".
    if (state.idle)
        return QStringLiteral("zzz");
    return state.paused ? QStringLiteral("pause.circle.fill") : QStringLiteral("stopwatch.fill");
}

QString MenuBarLabel::symbolName() const
{
    return symbolFor(m_snapshot);
}

QString MenuBarLabel::text() const
{
    return m_snapshot.isTracking() ? m_reader.shortNLE().value_or(QString()) : QString();
}
