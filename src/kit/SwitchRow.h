#pragma once

#include <QWidget>

class BrandText;
class ToggleSwitch;

// A settings row with a title, a wrapping caption under it and a switch on the
// trailing edge. The switch takes the title as its accessible name.
class SwitchRow : public QWidget
{
    Q_OBJECT
public:
    SwitchRow(const QString &title, const QString &caption, QWidget *parent = nullptr);

    ToggleSwitch *toggle() const { return m_switch; }
    BrandText *caption() const { return m_caption; }
    void setCaption(const QString &caption);

private:
    ToggleSwitch *m_switch;
    BrandText *m_caption;
};
