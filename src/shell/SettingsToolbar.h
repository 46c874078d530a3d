#pragma once

#include "kit/SettingsTab.h"

#include <QWidget>

class ArrowStops;
class QAbstractButton;

// The row of tabs across the top of the Settings window: each tab's symbol over
// its title, centred, the shown one on a rounded highlight.
class SettingsToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsToolbar(SettingsTab shown, QWidget *parent = nullptr);

    void setShown(SettingsTab tab);
    QAbstractButton *button(SettingsTab tab) const;

Q_SIGNALS:
    void picked(SettingsTab tab);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QAbstractButton *> m_buttons;
    ArrowStops *m_stops = nullptr;
    SettingsTab m_shown = SettingsTab::profile;
};
