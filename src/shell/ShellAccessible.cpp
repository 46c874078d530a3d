/*
 * Gives the shell's hand-painted widgets a role, state, text and press action for screen readers.
 * The factory picks an interface by class name, and each interface reads its widget at the moment
 * it is asked, so no copy can go out of date. A press emits the widget's own signal and so takes
 * the same path as a click. Widgets call the two change functions after they have stored the new
 * value, because a listener may read it back at once.
 */
#include "shell/ShellAccessible.h"

#include "kit/AccessibleFactory.h"
#include "shell/SettingsLink.h"
#include "shell/SettingsWindow.h"
#include "shell/SidebarRow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

const QString kPress = QAccessibleActionInterface::pressAction();

class RowInterface : public QAccessibleWidget
{
public:
    explicit RowInterface(SidebarRow *row) : QAccessibleWidget(row, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override
    {
        // Goes by the dot, so a row without one passes 0 and gets an empty description.
        if (t == QAccessible::Description)
            return ShellAccessible::overdueDescription(row()->showsDot() ? row()->badgeCount() : 0);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = row()->isSelected();
        return s;
    }

    QStringList actionNames() const override { return {kPress}; }

    void doAction(const QString &name) override
    {
        // In the sidebar this signal leads to Sidebar::choose(), so pressing the selected row
        // changes nothing.
        if (name == kPress)
            Q_EMIT row()->clicked(row()->tab());
    }

private:
    SidebarRow *row() const { return static_cast<SidebarRow *>(widget()); }
};

class LinkInterface : public QAccessibleWidget
{
public:
    explicit LinkInterface(SettingsLink *link) : QAccessibleWidget(link, QAccessible::Link) {}

    QStringList actionNames() const override { return {kPress}; }

    void doAction(const QString &name) override
    {
        if (name == kPress)
            Q_EMIT static_cast<SettingsLink *>(widget())->openSettings();
    }
};

class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override
    {
        // Read from the title on each request, so the name follows the tab on show.
        if (t == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String(SidebarRow::staticMetaObject.className()))
        return new RowInterface(static_cast<SidebarRow *>(object));
    if (className == QLatin1String(SettingsLink::staticMetaObject.className()))
        return new LinkInterface(static_cast<SettingsLink *>(object));
    if (className == QLatin1String(SettingsWindow::staticMetaObject.className()))
        return new WindowInterface(static_cast<QWidget *>(object));
    // Null tells Qt that this factory has no interface for the class, leaving it to look
    // elsewhere.
    return nullptr;
}

} // namespace

namespace ShellAccessible {

void install()
{
    AccessibleFactory::installOnce(factory);
}

void selectionChanged(SidebarRow *row)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // In a state change event a set flag means "this changed", not "this is now on". It is
    // therefore set for a deselected row too; the new value comes from RowInterface::state().
    changed.selected = true;
    QAccessibleStateChangeEvent event(row, changed);
    QAccessible::updateAccessibility(&event);
}

void descriptionChanged(SidebarRow *row)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(row, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QString overdueDescription(int count)
{
    // Zero and below give no text; 1 gives "1 overdue invoice" and 3 gives "3 overdue invoices".
    if (count <= 0)
        return {};
    return count == 1 ? QStringLiteral("1 overdue invoice") : QStringLiteral("%1 overdue invoices").arg(count);
}

}
