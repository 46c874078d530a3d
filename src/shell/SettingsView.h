#pragma once

#include "kit/SettingsTab.h"

#include <QMap>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QStackedWidget;
class SettingsNavigator;
class SettingsToolbar;

// The Settings window's content: the row of seven tabs over the page of the one
// shown, in a fixed 560 × 520 frame that no tab changes. The shown tab is the
// navigator's selection, both ways: a click writes it, a write elsewhere switches
// the page. Each page is built the first time its tab is shown and kept.
class SettingsView : public QWidget
{
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget *(SettingsTab)>;

    SettingsView(SettingsNavigator &navigator, PageFactory makePage, QWidget *parent = nullptr);

    SettingsTab shown() const { return m_shown; }
    // The page of a tab, once built.
    QWidget *page(SettingsTab tab) const { return m_pages.value(tab); }
    SettingsToolbar *toolbar() const { return m_toolbar; }

    static constexpr int kWidth = 560;
    static constexpr int kHeight = 520;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addTabKeys(SettingsNavigator &navigator);
    // +1 for Ctrl+Tab, -1 for Ctrl+Shift+Tab in any spelling, 0 for any other key.
    static int tabStep(const QKeyEvent &key);
    void show(SettingsTab tab);

    PageFactory m_makePage;
    SettingsNavigator *m_navigator = nullptr;
    SettingsTab m_shown;
    SettingsToolbar *m_toolbar;
    QStackedWidget *m_stack;
    QMap<SettingsTab, QWidget *> m_pages;
};
