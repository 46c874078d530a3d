/*
 * Gives each divider of the bar an accessible object of its own, although no widget stands behind
 * it. The bar's interface counts the dividers from the current pieces and makes a grip when its
 * index is first asked for. A grip holds only a guarded pointer and its index, and works out name
 * and position from the bar on each call. The grips live in Qt's registry under ids that the bar's
 * interface keeps and gives back when it is destroyed.
 */
#include "sessions/SegmentBarAccessible.h"

#include "kit/AccessibleFactory.h"
#include "sessions/SegmentBar.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

namespace {

class HandleInterface : public QAccessibleInterface
{
public:
    HandleInterface(SegmentBar *bar, int divider) : m_bar(bar), m_divider(divider) {}

    // A reader can hold a grip after the bar is gone or has lost pieces, so text() and rect() test
    // this before touching the segments. With four pieces, dividers 0 to 2 are valid.
    bool isValid() const override { return m_bar && m_divider + 1 < m_bar->segments().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Grip; }
    QAccessible::State state() const override { return {}; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        const QList<split::Segment> &segments = m_bar->segments();
        if (t == QAccessible::Name)
            return QStringLiteral("Divider between %1 and %2")
                .arg(SegmentBar::label(segments.at(m_divider), m_divider),
                     SegmentBar::label(segments.at(m_divider + 1), m_divider + 1));
        if (t == QAccessible::Description)
            return QStringLiteral("Drag to resize");
        return QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const int x = qRound(m_bar->boundaryX(m_divider));
        // A strip 6 px wide around the boundary in screen coordinates, as high as the bar: a
        // boundary at 200 covers 197 to 203 before mapping.
        return QRect(m_bar->mapToGlobal(QPoint(x - 3, 0)), QSize(6, m_bar->height()));
    }

private:
    QPointer<SegmentBar> m_bar;
    int m_divider;
};

class BarInterface : public QAccessibleWidget
{
public:
    explicit BarInterface(SegmentBar *bar) : QAccessibleWidget(bar, QAccessible::Grouping) {}

    ~BarInterface() override
    {
        // Registered interfaces belong to Qt's registry and would outlive the bar's interface if
        // their ids were not deleted here.
        for (const QAccessible::Id id : std::as_const(m_ids))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        const auto *bar = static_cast<const SegmentBar *>(widget());
        // A bar without pieces would give -1, so the count stops at zero.
        return std::max(0, int(bar->segments().size()) - 1);
    }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills the list up to the index asked for, so position k always holds divider k: asking
        // for 2 first also makes 0 and 1. Grips are kept when the pieces become fewer;
        // childCount() hides them, and they serve again once the pieces return.
        while (m_ids.size() <= index) {
            auto *bar = static_cast<SegmentBar *>(widget());
            m_ids.append(QAccessible::registerAccessibleInterface(new HandleInterface(bar, int(m_ids.size()))));
        }
        return QAccessible::accessibleInterface(m_ids.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Looks only at grips already made, as one never handed out cannot be asked about.
        for (int i = 0; i < m_ids.size(); ++i) {
            if (QAccessible::accessibleInterface(m_ids.at(i)) == child)
                return i;
        }
        return -1;
    }

private:
    mutable QList<QAccessible::Id> m_ids;
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *bar = qobject_cast<SegmentBar *>(object))
        return new BarInterface(bar);
    return nullptr;
}

} // namespace

namespace SegmentBarAccessible {
void install()
{
    AccessibleFactory::installOnce(factory);
}
}
