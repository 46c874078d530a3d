#include "kit/KeptFocus.h"

#include "kit/FocusPlace.h"

namespace {

// A widget just added to a shown layout is shown a turn later, and the keyboard
// cannot wait for it: the ancestors still waiting are shown now. One hidden on
// purpose stays hidden.
void showWaiting(QWidget *widget)
{
    QList<QWidget *> waiting;
    for (QWidget *at = widget; at && !at->isVisible(); at = at->parentWidget()) {
        if (at->isWindow() || (at->isHidden() && at->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            return;
        waiting.prepend(at);
    }
    for (QWidget *at : std::as_const(waiting))
        if (!at->isVisible())
            at->show();
}

// The widget of the set itself when it takes focus (one of a run reached by the
// arrows need not be a Tab stop), else the first stop inside it.
QWidget *stopOf(QWidget *widget)
{
    showWaiting(widget);
    return widget->focusPolicy() != Qt::NoFocus ? widget : FocusPlace::firstStop(widget);
}

} // namespace

KeptFocus::KeptFocus(const QList<QWidget *> &widgets, const QStringList &keys)
{
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        QWidget *widget = widgets.at(i);
        if (!widget)
            continue;
        QWidget *focus = widget->window()->focusWidget();
        if (focus && (focus == widget || widget->isAncestorOf(focus))) {
            m_window = widget->window();
            m_focus = focus;
            m_index = i;
            m_key = keys.value(i);
            return;
        }
    }
}

QList<QWidget *> KeptFocus::candidates(const QList<QWidget *> &widgets, const QStringList &keys) const
{
    QList<QWidget *> order;
    if (const qsizetype same = m_key.isEmpty() ? -1 : keys.indexOf(m_key); same >= 0 && same < widgets.size())
        order << widgets.at(same);
    // The same place, then outwards from it, the earlier side first.
    const qsizetype place = std::min(m_index, widgets.size() - 1);
    for (qsizetype step = 0; step < widgets.size(); ++step) {
        if (place - step >= 0)
            order << widgets.at(place - step);
        if (step > 0 && place + step < widgets.size())
            order << widgets.at(place + step);
    }
    order.removeAll(nullptr);
    return order;
}

void KeptFocus::handBack(const QList<QWidget *> &widgets, const QStringList &keys, QWidget *otherwise) const
{
    if (!held() || !m_window)
        return;
    if (m_focus && FocusPlace::canTake(m_focus)) {
        if (m_window->focusWidget() != m_focus)
            FocusPlace::give(m_focus);
        return;
    }
    for (QWidget *candidate : candidates(widgets, keys))
        if (FocusPlace::give(stopOf(candidate)))
            return;
    if (otherwise && FocusPlace::give(stopOf(otherwise)))
        return;
    // A widget hidden with the keyboard has passed it on already; a deleted one has not.
    if (!m_window->focusWidget())
        FocusPlace::give(FocusPlace::firstStop(m_window));
}
