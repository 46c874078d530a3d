/*
 * Answers a screen reader's questions about the merge list and its rows by reading the widgets at
 * the moment of asking, so no second copy of the selection has to be kept in step. The list's
 * constructor calls follow() on itself once its rows exist, and the factory picks the object by
 * widget type. List and rows split the focus between them: whenever the list has the keyboard and
 * a row is checked, that row reports it.
 */
#include "sessions/MergeTargetAccessible.h"

#include "kit/AccessibleFactory.h"
#include "sessions/MergeTargetList.h"

#include <QAccessibleWidget>

namespace {

class RowInterface : public QAccessibleWidget
{
public:
    explicit RowInterface(MergeTargetRow *row) : QAccessibleWidget(row, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = row()->isChecked();
        s.focusable = true;
        // The row never holds the keyboard itself, so it borrows the answer from its parent:
        // checked in a focused list means focused, and an unchecked row or one without a parent
        // does not.
        s.focused = s.checked && widget()->parentWidget() && widget()->parentWidget()->hasFocus();
        return s;
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }

    void doAction(const QString &name) override
    {
        // click() emits clicked, so a press by a reader runs the same selection path as the mouse;
        // a disabled row ignores it.
        if (name == QAccessibleActionInterface::pressAction() && widget()->isEnabled())
            row()->click();
    }

private:
    MergeTargetRow *row() const { return static_cast<MergeTargetRow *>(widget()); }
};

class ListInterface : public QAccessibleWidget
{
public:
    explicit ListInterface(MergeTargetList *list) : QAccessibleWidget(list, QAccessible::List) {}

    QAccessibleInterface *focusChild() const override
    {
        const std::optional<int> chosen = list()->selectedIndex();
        if (!list()->hasFocus() || !chosen)
            return nullptr;
        return QAccessible::queryAccessibleInterface(list()->rows().at(*chosen));
    }

    // The list itself reports the focus only while no row is chosen to carry it: two
    // objects that claim it leave the reader guessing.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (s.focused && list()->selectedIndex())
            s.focused = false;
        return s;
    }

private:
    MergeTargetList *list() const { return static_cast<MergeTargetList *>(widget()); }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // A null answer for other objects leaves them to the remaining factories.
    if (auto *list = qobject_cast<MergeTargetList *>(object))
        return new ListInterface(list);
    if (auto *row = qobject_cast<MergeTargetRow *>(object))
        return new RowInterface(row);
    return nullptr;
}

}

namespace MergeTargetAccessible {

void follow(MergeTargetList *list)
{
    AccessibleFactory::installOnce(factory);
    AccessibleFactory::replaceKept<ListInterface>(list);
    for (MergeTargetRow *row : list->rows())
        AccessibleFactory::replaceKept<RowInterface>(row);
}

}
