#pragma once

#include "tracker/CoreStatusState.h"

#include <QObject>
#include <QString>

class CoreStatusReader;
class DataChangeBus;

// What the tray shows for the tracker: a symbol and, while tracking, the short name
// of the tracked application. It lives for the whole process, tray or no tray,
// because its refresh on every change in the data folder is what keeps the shared
// status reader (and so its notices and the idle-return prompt) current while no
// window is open.
class MenuBarLabel : public QObject
{
    Q_OBJECT
public:
    // The program passes nothing and gets the shared reader and watch.
    explicit MenuBarLabel(QObject *parent = nullptr);
    MenuBarLabel(CoreStatusReader &reader, DataChangeBus &bus, QObject *parent = nullptr);

    // Refreshes once, starts the data-folder watch and follows its changes from then
    // on. Later calls do nothing.
    void start();

    const CoreStatusState &snapshot() const { return m_snapshot; }
    QString symbolName() const;
    QString text() const; // the short application name while tracking, else empty

    static QString symbolFor(const CoreStatusState &state);

Q_SIGNALS:
    void changed();

private:
    void refresh();

    CoreStatusReader &m_reader;
    DataChangeBus &m_bus;
    CoreStatusState m_snapshot;
    bool m_started = false;
};
