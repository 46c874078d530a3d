#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class MonotonicClock;
class QWidget;
class WindowOcclusion;

// When the orb field steps: sixty times a second while the field is on screen in a
// window that is neither minimised nor reported covered, and not while the field
// rests. A field rests once a step has moved nothing, and wakes at anything that
// could move it again.
class OrbFieldTicker : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTimerMs = 16;

    OrbFieldTicker(MonotonicClock &clock, QWidget *field, std::function<void()> step);

    bool running() const { return m_timer.isActive(); }
    bool resting() const { return m_resting; }
    int fires() const { return m_fires; }

    // The field was shown: follow its window's state and whether it is covered.
    void watchWindow();
    void wake();
    void rest();
    // The field's visibility or its window's state changed.
    void refresh();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTimer();

    MonotonicClock &m_clock;
    QWidget *m_field;
    std::function<void()> m_step;
    QTimer m_timer;
    double m_nextStep = 0;
    int m_fires = 0;
    bool m_resting = false;
    QPointer<QWidget> m_window;
    QPointer<WindowOcclusion> m_occlusion;
};
