#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// The waiting state of a screen whose figures are on their way: a small spinning
// wheel centred in the area, shown only once the wait has lasted long enough to be
// noticed (a wait shorter than that would only flicker). It turns while it is on
// screen and stops when hidden.
class WaitingIndicator : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDelayMs = 400;
    static constexpr int kSpokes = 12;
    static constexpr int kTurnMs = 1000; // one whole turn of the wheel
    static constexpr int kSide = 28;

    explicit WaitingIndicator(QWidget *parent = nullptr);

    // The wheel is drawn (the delay has passed since the area was shown).
    bool spinning() const { return m_spinning; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect wheelRect() const;
    void turn();

    QTimer m_timer;
    QElapsedTimer m_shown;
    bool m_spinning = false;
    int m_lead = 0; // the brightest spoke
};
