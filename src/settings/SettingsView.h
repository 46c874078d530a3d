#pragma once

#include <QWidget>

class QTabWidget;

// The Settings window's content: the seven tabs, bound both ways to the shared
// navigator, in a fixed 560 × 520 frame that no tab changes.
class SettingsNavigator;

class SettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsView(SettingsNavigator &navigator, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }

    static constexpr int kWidth = 560;
    static constexpr int kHeight = 520;

private:
    QTabWidget *m_tabs;
};
