#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;

// Makes a set of buttons one choice out of many for the keyboard and a screen
// reader: each button is a radio button reporting whether it is the chosen one,
// the group is one Tab stop (the chosen button, or the first while none is), and
// the arrow keys, Home and End move the choice with the focus. A click still
// focuses and picks any button. `picked` fires for every pick by key or click,
// the chosen one included; the owner decides what a repeat means. A button sets
// its radio role in its own constructor (AccessibleRole), before its name is set.
class RadioGroup : public QObject
{
    Q_OBJECT
public:
    explicit RadioGroup(QObject *parent = nullptr);

    void add(QAbstractButton *button);
    int count() const { return int(m_buttons.size()); }
    QAbstractButton *button(int index) const { return m_buttons.value(index); }

    int current() const { return m_current; } // -1: none
    void setCurrent(int index); // never emits `picked`

Q_SIGNALS:
    void picked(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTabStop();
    // Where a key moves the choice from `from`; -1 for a key that moves nothing.
    int stepTarget(int from, int key, bool mirrored) const;

    QList<QAbstractButton *> m_buttons;
    int m_current = -1;
};
