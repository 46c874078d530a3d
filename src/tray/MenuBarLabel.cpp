#include "tray/MenuBarLabel.h"

#include "data/DataChangeBus.h"
#include "tracker/CoreStatusReader.h"

MenuBarLabel::MenuBarLabel(QObject *parent)
    : MenuBarLabel(CoreStatusReader::shared(), DataChangeBus::shared(), parent)
{
}

MenuBarLabel::MenuBarLabel(CoreStatusReader &reader, DataChangeBus &bus, QObject *parent)
    : QObject(parent), m_reader(reader), m_bus(bus)
{
    // The name beside the symbol is the reader's current one: it follows any
    // refresh of the shared reader, not only this label's own.
    connect(&m_reader, &CoreStatusReader::stateChanged, this, &MenuBarLabel::changed);
}

void MenuBarLabel::start()
{
    if (m_started)
        return;
    m_started = true;
    refresh();
    m_bus.start();
    // Queued per batch: a burst of changes gives one refresh each, in order.
    m_bus.subscribe(this, [this] { refresh(); });
}

void MenuBarLabel::refresh()
{
    m_reader.refresh();
    if (m_reader.state() == m_snapshot)
        return;
    m_snapshot = m_reader.state();
    Q_EMIT changed();
}

QString MenuBarLabel::symbolFor(const CoreStatusState &state)
{
    if (!state.isTracking())
        return QStringLiteral("stopwatch");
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
