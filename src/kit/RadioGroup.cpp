/*
 * Keeps one choice among the added buttons and makes them a single tab stop. Clicks and the keys
 * caught by the event filter both go through setCurrent(), which updates the checks and the tab
 * stop, and then emit picked; setCurrent() called directly does not emit it.
 */
#include "kit/RadioGroup.h"

#include "kit/AccessibleRole.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <algorithm>

RadioGroup::RadioGroup(QObject *parent) : QObject(parent) {}

void RadioGroup::add(QAbstractButton *button)
{
    AccessibleRole::set(button, QAccessible::RadioButton);
    button->setCheckable(true);
    button->setAutoExclusive(false); // the group keeps the one choice itself
    const int index = count();
    m_buttons << button;
    button->installEventFilter(this);
    // The index is fixed here, so it holds only while the buttons keep their order.
    connect(button, &QAbstractButton::clicked, this, [this, index] {
        // A checkable button unchecks itself on a click; the chosen one stays chosen.
        setCurrent(index);
        Q_EMIT picked(index);
    });
    // Applied again so the new button's check and focus policy agree with the group.
    setCurrent(m_current);
}

// An index out of range clears the choice.
void RadioGroup::setCurrent(int index)
{
    m_current = index >= 0 && index < count() ? index : -1;
    for (int i = 0; i < count(); ++i)
        m_buttons[i]->setChecked(i == m_current);
    updateTabStop();
}

void RadioGroup::updateTabStop()
{
    // With nothing chosen, the first button takes the tab stop so the group can still be reached.
    const int stop = std::max(m_current, 0);
    for (int i = 0; i < count(); ++i)
        m_buttons[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int RadioGroup::stepTarget(int from, int key, bool mirrored) const
{
    const int n = count();
    switch (key) {
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return n - 1;
    case Qt::Key_Down:
        return (from + 1) % n;
    case Qt::Key_Up:
        // Adding n - 1 steps back without a negative remainder: from 0 of 4, (0 + 3) % 4 gives 3.
        return (from + n - 1) % n;
    case Qt::Key_Right:
        return (from + (mirrored ? n - 1 : 1)) % n;
    case Qt::Key_Left:
        return (from + (mirrored ? 1 : n - 1)) % n;
    default:
        return -1;
    }
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int from = int(m_buttons.indexOf(static_cast<QAbstractButton *>(watched)));
    const auto *key = static_cast<QKeyEvent *>(event);
    // Arrows on the keypad carry their own modifier and still count; combinations with Ctrl, Shift
    // or Alt pass on to the button.
    if (from < 0 || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int target = stepTarget(from, key->key(), m_buttons[from]->layoutDirection() == Qt::RightToLeft);
    if (target < 0)
        return false;
    // Focus first: an owner that answers `picked` by rebuilding itself may delete the group.
    m_buttons[target]->setFocus(Qt::TabFocusReason);
    setCurrent(target);
    // Emitted last, since no member may be touched once the group could be gone.
    Q_EMIT picked(target);
    return true;
}
