/*
 * Presents an orb field to assistive technology as a group with one button per orb.
 * FieldAccessible makes an OrbAccessible the first time a child is asked for, registers it with
 * QAccessible and remembers the registration under the orb's id. Names, positions and focus are
 * not stored but read from the field and OrbFieldKeys at each query, so they follow the orbs as
 * they move. install() registers factory(), which makes the group for an OrbFieldView.
 */
#include "dashboard/OrbFieldAccessible.h"

#include "dashboard/OrbFieldKeys.h"
#include "dashboard/OrbFieldView.h"
#include "kit/AccessibleFactory.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

// An orb is no QObject, so object() is null and the id string alone says which orb this is. A
// reader may hold the interface after the field has gone; the QPointer then turns null and the
// queries give empty answers.
class OrbAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    OrbAccessible(OrbFieldView *field, const QString &id) : m_field(field), m_id(id) {}

    // The interface turns invalid when its orb leaves the field, though it stays registered, and
    // is valid again if an orb with the same id returns.
    bool isValid() const override { return m_field && m_field->orbIds().contains(m_id); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_field ? m_field->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_field); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return m_field && t == QAccessible::Name ? m_field->previewFor(m_id) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_field)
            return {};
        // The rectangle is widened to whole pixels, then only its corner is mapped, as moving to
        // screen coordinates leaves the size alone.
        const QRect local = m_field->orbRect(m_id).toAlignedRect();
        return QRect(m_field->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_field || !m_field->isVisible();
        s.focusable = true;
        // The widget holds the real focus; an orb counts as focused only while the widget has it
        // and the keyboard is on this orb.
        s.focused = m_field && m_field->hasFocus() && OrbFieldKeys::current(m_field) == m_id;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // With two base classes the action part lies at its own address, so the cast must come
        // before the pointer is returned as void.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (m_field && name == pressAction())
            m_field->toggle(m_id);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QString id() const { return m_id; }

private:
    QPointer<OrbFieldView> m_field;
    QString m_id;
};

class FieldAccessible : public QAccessibleWidget
{
public:
    explicit FieldAccessible(OrbFieldView *field) : QAccessibleWidget(field, QAccessible::Grouping) {}

    ~FieldAccessible() override
    {
        // The orbs' interfaces have no QObject whose destruction would remove them from
        // QAccessible's cache, so they are removed here.
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(field()->orbIds().size()); }

    QAccessibleInterface *child(int index) const override
    {
        // An index is a place in the field's present order, whereas m_children is keyed by id, so
        // an orb keeps its interface when the order changes.
        const QStringList ids = field()->orbIds();
        if (index < 0 || index >= ids.size())
            return nullptr;
        const QString &orb = ids[index];
        auto found = m_children.constFind(orb);
        if (found != m_children.cend())
            return QAccessible::accessibleInterface(*found);
        auto *made = new OrbAccessible(field(), orb);
        // Registering gives QAccessible ownership of the interface; only the returned id is kept
        // here.
        m_children.insert(orb, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *orb = dynamic_cast<const OrbAccessible *>(child);
        // A null or foreign interface fails the cast and gives -1, as does an orb no longer in the
        // field.
        return orb ? int(field()->orbIds().indexOf(orb->id())) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The position arrives in screen coordinates, while orbAt() is asked in the field's own.
        const std::optional<QString> orb = field()->orbAt(field()->mapFromGlobal(QPoint(x, y)));
        return orb ? child(int(field()->orbIds().indexOf(*orb))) : nullptr;
    }

    // The keyboard's focus is on an orb, which says so; the field only holds them,
    // and is a stop a reader lands on only while it has none.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (childCount() > 0)
            s.focusable = s.focused = false;
        return s;
    }

    // Nor does it offer to take the focus itself: a reader would move there and
    // land on no orb.
    QStringList actionNames() const override
    {
        return childCount() > 0 ? QStringList() : QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // Keeps to actionNames(): while there are orbs the group offers no action, so a request
        // for one is ignored.
        if (childCount() == 0)
            QAccessibleWidget::doAction(name);
    }

    QAccessibleInterface *focusChild() const override
    {
        if (!field()->hasFocus())
            return nullptr;
        // If the keyboard is on no orb, or on one that has left, indexOf() gives -1 and child()
        // answers null.
        return child(int(field()->orbIds().indexOf(OrbFieldKeys::current(field()))));
    }

private:
    OrbFieldView *field() const { return static_cast<OrbFieldView *>(widget()); }

    // Mutable because child() is const in Qt's interface, yet fills this on first request.
    mutable QHash<QString, QAccessible::Id> m_children;
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *field = qobject_cast<OrbFieldView *>(object))
        return new FieldAccessible(field);
    return nullptr;
}

}

namespace OrbFieldAccessible {

void install()
{
    AccessibleFactory::installOnce(factory);
}

}
