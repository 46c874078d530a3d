#pragma once

#include "tracker/CoreStatusState.h"

#include <QObject>
#include <QString>

class CoreStatusReader;
class DataChangeBus;

// What the tray shows for the tracker: a symbol and, while tracking, the short name
// of the tracked application. It follows the status reader, which the shell reads
// once per change batch; starting the label starts the data-folder watch, so the
// reader (and with it the notices and the idle-return prompt) stays current while
// no window is open.
class MenuBarLabel : public QObject
{
    Q_OBJECT
public:
    MenuBarLabel(CoreStatusReader &reader, DataChangeBus &bus, QObject *parent = nullptr);

    // Takes the reader's current state and starts the data-folder watch. Later calls
    // do nothing.
    void start();

    const CoreStatusState &snapshot() const { return m_snapshot; }
    QString symbolName() const;
    QString text() const; // the short application name while tracking, else empty

    static QString symbolFor(const CoreStatusState &state);

Q_SIGNALS:
    void changed();

private:
    void follow();

    CoreStatusReader &m_reader;
    DataChangeBus &m_bus;
    CoreStatusState m_snapshot;
    bool m_started = false;
};
