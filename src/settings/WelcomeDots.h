#pragma once

#include <QVariantAnimation>
#include <QWidget>

// The wizard's progress: one dot per step, the current one larger and amber. A
// change of step grows and colours the new dot over 180 ms (ease in and out).
class WelcomeDots : public QWidget
{
    Q_OBJECT
public:
    WelcomeDots(int count, QWidget *parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int index);
    QSize sizeHint() const override;

    static constexpr int kDurationMs = 180;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    int m_current = 0;
    int m_previous = 0;
    QVariantAnimation m_animation;
};
