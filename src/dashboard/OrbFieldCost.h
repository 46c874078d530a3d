#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// Where the orb field's time goes, for the timing log, in CPU time of the UI thread: wake-ups and the steps they
// took, the physics, the field's own painting, and the whole window's repaint (every
// widget under and over the orbs, and the flush to the screen). Every five seconds
// it logs the totals so far with the UI thread's CPU time, as
//   "orbs cost <wake-ups> <steps> <physics µs> <field paint µs> <window repaint µs>
//    <UI thread CPU µs> <ms since start> <field paints>".
// Made only while the timing log is on.
class OrbFieldCost : public QObject
{
    Q_OBJECT
public:
    OrbFieldCost(QWidget *field, QObject *parent);

    // The field's top-level widget, where the repaints of its window are delivered.
    void watch(QWidget *window);
    void woke(int steps);
    void physics(qint64 ns) { m_physicsNs += ns; }
    // CPU time of the calling thread: under load, waiting for a CPU is not work.
    static qint64 threadCpuNs();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void log() const;
    // Delivers `event` to `target` here and now, adding the time it took to `total`.
    static bool timed(QObject *target, QEvent *event, qint64 &total, bool &within);

    QWidget *m_field;
    QPointer<QWidget> m_window;
    QTimer m_logTimer;
    bool m_inRepaint = false;
    bool m_inPaint = false;
    qint64 m_wakeUps = 0;
    qint64 m_steps = 0;
    qint64 m_physicsNs = 0;
    qint64 m_fieldPaintNs = 0;
    qint64 m_fieldPaints = 0;
    qint64 m_windowNs = 0;
};
