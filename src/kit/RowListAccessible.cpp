/*
 * Gives a marked list view an accessible interface that makes its row children on demand. A query
 * reaches factory(), which answers only for views whose property follow() has set, and
 * ListInterface then makes a RowInterface for a row, registers it with QAccessible and keeps the
 * id under the row number. Later queries reuse that entry only while it still stands for the same
 * row. List and row both read the view's focus and current index, so they don't report the focus
 * together.
 */
#include "kit/RowListAccessible.h"

#include "kit/AccessibleFactory.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>

namespace {

// One model row, read afresh from the view at each question. It has no QObject behind it, and both
// its handles turn null or invalid by themselves when the view or the row goes, so the methods
// that use the index check isValid() first.
class RowInterface : public QAccessibleInterface
{
public:
    RowInterface(QListView *view, const QModelIndex &index) : m_view(view), m_index(index) {}

    bool isValid() const override { return m_view && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name)
            return {};
        const QString name = m_index.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : name;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect inViewport = m_view->visualRect(m_index);
        // visualRect() counts from the viewport's corner while readers want screen positions: a
        // row at y 40 in a viewport whose corner is at screen y 200 is reported at 240.
        return inViewport.translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        // In screen coordinates like rect(), so that a row scrolled out of sight doesn't intersect
        // it and counts as invisible.
        const QRect view(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
        s.invisible = !m_view->isVisible() || !view.intersects(rect());
        s.disabled = !(m_index.flags() & Qt::ItemIsEnabled);
        s.focusable = !s.disabled;
        s.focused = m_view->hasFocus() && m_view->currentIndex() == QModelIndex(m_index);
        return s;
    }

    int row() const { return m_index.row(); }
    const QListView *view() const { return m_view.data(); }

private:
    QPointer<QListView> m_view;
    QPersistentModelIndex m_index;
};

class ListInterface : public QAccessibleWidget
{
public:
    explicit ListInterface(QListView *view) : QAccessibleWidget(view, QAccessible::List) {}

    // Registered interfaces stay in QAccessible's cache until deleted by id, so the rows would
    // outlive their list without this.
    ~ListInterface() override
    {
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        const QAbstractItemModel *model = list()->model();
        return model ? model->rowCount(list()->rootIndex()) : 0;
    }

    QAccessibleInterface *child(int row) const override
    {
        if (row < 0 || row >= childCount())
            return nullptr;
        if (auto *known = cached(row))
            return known;
        // An outdated entry may still sit under this row. Inserting over it would lose its id, and
        // with it the means to delete its interface.
        forget(row);
        auto *made = new RowInterface(list(), list()->model()->index(row, 0, list()->rootIndex()));
        m_rows.insert(row, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *row = dynamic_cast<const RowInterface *>(child);
        // An interface of another kind fails the cast, and a row of another list fails the view
        // test; both give -1.
        return row && row->view() == list() && row->isValid() ? row->row() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = list()->currentIndex();
        return list()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

    // The current row carries the focus while the list has it; the list itself only
    // when it has no row to give it to.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (s.focused && list()->currentIndex().isValid())
            s.focused = false;
        return s;
    }

private:
    QListView *list() const { return static_cast<QListView *>(widget()); }

    // A row's interface lives as long as its model row: rows that moved or went
    // away are made again when asked for.
    RowInterface *cached(int row) const
    {
        const auto id = m_rows.constFind(row);
        if (id == m_rows.constEnd())
            return nullptr;
        // The cast relies on child() storing nothing but RowInterface ids in m_rows. An id that is
        // no longer registered gives null.
        auto *known = static_cast<RowInterface *>(QAccessible::accessibleInterface(id.value()));
        // The persistent index moves with its row: after an insertion above row 3, the interface
        // kept under 3 says 4, no longer matches, and is made again.
        return known && known->isValid() && known->row() == row ? known : nullptr;
    }

    void forget(int row) const
    {
        if (const auto id = m_rows.constFind(row); id != m_rows.constEnd()) {
            QAccessible::deleteAccessibleInterface(id.value());
            m_rows.erase(id);
        }
        // Entries of rows that moved or went away pile up until asked for again, so they are swept
        // once the hash outgrows the list: with 10 rows, from the 37th entry on. The margin avoids
        // a full pass for each new row.
        if (m_rows.size() <= 2 * childCount() + 16)
            return;
        for (auto each = m_rows.begin(); each != m_rows.end();) {
            if (each.key() >= childCount() || !cached(each.key())) {
                QAccessible::deleteAccessibleInterface(each.value());
                each = m_rows.erase(each);
            } else {
                ++each;
            }
        }
    }

    // Row number when made, to interface id. Mutable because the const queries fill and prune it.
    mutable QHash<int, QAccessible::Id> m_rows;
};

const char *const kFollows = "hourloomRowList";

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *view = qobject_cast<QListView *>(object);
    if (view && view->property(kFollows).toBool())
        return new ListInterface(view);
    // Null leaves the object to the other factories and Qt's own interface.
    return nullptr;
}

}

namespace RowListAccessible {

void follow(QListView *view)
{
    AccessibleFactory::installOnce(factory);
    // Until this is set, factory() turns the view away, so it has to come before the interface is
    // replaced.
    view->setProperty(kFollows, true);
    AccessibleFactory::replaceKept<ListInterface>(view);
}

}
