/*
 * Stores a role on a widget as a dynamic property and has Qt build the widget's accessible
 * interface from it. set() registers the factory and writes the property; when Qt later asks for
 * an interface, the factory reads the property back and wraps the widget, or returns null so that
 * Qt can look elsewhere. State, text and actions are read from the live button at each query, so
 * nothing here needs updating when it changes.
 */
#include "kit/AccessibleRole.h"

#include "kit/AccessibleFactory.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char *const kRole = "hourloomAccessibleRole";

class RoleInterface : public QAccessibleWidget
{
public:
    RoleInterface(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // A name set on the widget wins; the button's own text only fills in when there is none.
        if (t == QAccessible::Name && text.isEmpty() && button())
            text = button()->text();
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractButton *b = button();
        if (!b || !b->isCheckable())
            return s;
        if (role() == QAccessible::PageTab) {
            s.selectable = true;
            s.selected = b->isChecked();
        } else {
            s.checkable = true;
            s.checked = b->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (!button())
            return QAccessibleWidget::actionNames();
        QStringList names{QAccessibleActionInterface::pressAction()};
        if (button()->isCheckable() && role() != QAccessible::PageTab)
            names << QAccessibleActionInterface::toggleAction();
        return names;
    }

    void doAction(const QString &name) override
    {
        if (!button() || !widget()->isEnabled())
            return;
        // Both actions go through click(), so the button's own toggling and signals run as they do
        // for a mouse click.
        if (name == QAccessibleActionInterface::pressAction() || name == QAccessibleActionInterface::toggleAction())
            button()->click();
    }

private:
    QAbstractButton *button() const { return qobject_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRole);
    // An invalid variant means set() never ran for this object, so its interface is left to Qt.
    if (!role.isValid())
        return nullptr;
    return new RoleInterface(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

}

namespace AccessibleRole {

void set(QWidget *widget, QAccessible::Role role)
{
    AccessibleFactory::installOnce(factory);
    widget->setProperty(kRole, int(role));
}

}
