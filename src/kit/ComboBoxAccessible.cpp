/*
 * Gives combo boxes an accessibility interface that keeps name and value apart. follow() registers
 * the factory, then has any interface already kept for the combo box replaced. From then on the
 * interface reads the live widget for each answer, so a change of text, label or editability needs
 * no update here.
 */
#include "kit/ComboBoxAccessible.h"

#include "kit/AccessibleFactory.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

class ComboInterface : public QAccessibleWidget
{
public:
    explicit ComboInterface(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // Index 0 is the list's view and index 1 the line edit, which exists only while the combo box
    // is editable. child() and indexOfChild() must keep to the same numbering.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    // The point is in screen coordinates, hence the mapping. Only the field is found by position;
    // null elsewhere means that no child lies there.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!combo()->isEditable())
            return nullptr;
        const QPoint local = combo()->lineEdit()->mapFromGlobal(QPoint(x, y));
        return combo()->lineEdit()->rect().contains(local) ? child(1) : nullptr;
    }

    // An editable combo box passes its focus on to its field.
    QAccessibleInterface *focusChild() const override { return combo()->isEditable() ? child(1) : nullptr; }

    QString text(QAccessible::Text t) const override
    {
        // While editable, the value is the field's text, which may match no item in the list.
        if (t == QAccessible::Value)
            return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!combo()->accessibleName().isEmpty())
            return combo()->accessibleName();
        // The first label with a non-empty name wins. If there is none, the value serves as the
        // name, so the combo box is not left nameless while it shows a choice.
        for (const auto &[label, relation] : relations(QAccessible::Label)) {
            Q_UNUSED(relation);
            if (const QString text = label->text(QAccessible::Name); !text.isEmpty())
                return text;
        }
        return text(QAccessible::Value);
    }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
    }

    // Both actions do the same: they toggle the list, closing it when it is open. Other names are
    // ignored.
    void doAction(const QString &name) override
    {
        if (name != QAccessibleActionInterface::showMenuAction() && name != QAccessibleActionInterface::pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

// Null for other objects leaves them to whichever factory handles them.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return new ComboInterface(combo);
    return nullptr;
}

}

namespace ComboBoxAccessible {

void follow(QComboBox *combo)
{
    AccessibleFactory::installOnce(factory);
    AccessibleFactory::replaceKept<ComboInterface>(combo);
}

}
