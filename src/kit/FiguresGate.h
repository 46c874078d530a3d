#pragma once

#include <QObject>

class QStackedLayout;
class QWidget;

// The rule of every screen that derives its figures from the shared session log:
// until its model has figures for the log, the screen shows the waiting state (an
// empty content area, and a spinning wheel once the wait is noticeable), never an
// empty value it can't yet claim ("No sessions on disk yet."). The screen
// builds its content into body(); the gate holds it back until setReady(true). The
// screen itself stays shown, so that what follows its showing (the refresh) runs.
class FiguresGate : public QObject
{
    Q_OBJECT
public:
    // Lays `screen` out as the waiting page or the body; `screen` has no layout yet.
    explicit FiguresGate(QWidget *screen);

    QWidget *body() const { return m_body; }
    bool ready() const { return m_ready; }
    // Figures that come with the screen's first turn show with it. Figures that come
    // once the empty area is on screen show a turn later: taking them in and laying
    // out the screen they fill are then two short turns of the UI thread, not one
    // long one, and the user sees the same.
    void setReady(bool ready);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class WaitingArea;
    void reveal();
    void revealLaidOut();

    QStackedLayout *m_pages;
    WaitingArea *m_waiting;
    QWidget *m_body;
    bool m_ready = false;
};
