#pragma once

#include "kit/AppTab.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class MainPane;
class Sidebar;

// The moments of a tab visit, for the whole-program benchmark, in the timing log in
// milliseconds since the process started: "visit asked" (the sidebar's click taken),
// "visit built" (the new screen constructed), "visit painted" (the content area's
// first paint on screen) and "visit figures" (the screen's model holds its result).
// Every call returns at once while "hourloom.timing" is off.
class VisitTiming : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Where each sidebar row lies in its window, so the benchmark can click it.
    static void logRows(const Sidebar &sidebar);

    void asked(AppTab tab);
    void built(MainPane *pane);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pollFigures();

    QPointer<MainPane> m_pane;
    bool m_painted = false;
    QTimer m_poll;
};
