#pragma once

#include <QWidget>

#include <functional>

// The first-run welcome, 580 × 460. `onDone` runs once, when the user presses
// "Get started"; the caller records that the welcome was seen and closes it.
class WelcomeWizard : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomeWizard(std::function<void()> onDone, QWidget *parent = nullptr);

    static constexpr int kWidth = 580;
    static constexpr int kHeight = 460;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void finish();

    std::function<void()> m_onDone;
};
