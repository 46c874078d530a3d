#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class MonotonicClock;
class OrbFieldCost;
class QWidget;
class WindowOcclusion;

// When the orb field steps: on the clock's 1/60 s grid while the field is on screen
// in a window that is neither minimised nor reported covered, and not while the field
// rests. A field rests once a step has moved nothing, and wakes at anything that
// could move it again. Orbs drift a fraction of a pixel a step and are drawn on whole
// pixels, so one wake-up may take several steps: the field says how many it can take
// without an orb moving visibly further than one step would show.
class OrbFieldTicker : public QObject
{
    Q_OBJECT
public:
    // At least 6 wake-ups a second while the field moves.
    static constexpr int kMostStepsPerWake = 10;

    // `step` takes the number of 1/60 s steps that are due.
    OrbFieldTicker(MonotonicClock &clock, QWidget *field, std::function<void(int)> step);
    ~OrbFieldTicker() override;

    bool running() const { return m_running; }
    bool resting() const { return m_resting; }
    int fires() const { return m_fires; }
    int stepsPerWake() const { return m_stepsPerWake; }
    // From the field after each wake-up: how many steps the next one may take.
    void setStepsPerWake(int steps);

    // The field was shown: follow its window's state and whether it is covered.
    void watchWindow();
    void wake();
    void rest();
    // The field's visibility or its window's state changed.
    void refresh();

    // Where the field's time goes, kept only while the timing log is on.
    OrbFieldCost *cost() const { return m_cost; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTimer();
    void scheduleNext();

    MonotonicClock &m_clock;
    QWidget *m_field;
    std::function<void(int)> m_step;
    QTimer m_timer;
    double m_nextStep = 0; // the clock's time of the next step due
    int m_fires = 0;
    int m_stepsPerWake = 1;
    bool m_running = false;
    bool m_resting = false;
    QPointer<QWidget> m_window;
    QPointer<WindowOcclusion> m_occlusion;
    OrbFieldCost *m_cost = nullptr;
};
