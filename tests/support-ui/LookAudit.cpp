/*
 * Three checks that go through the descendants of a root widget, not the root itself, and return
 * one line for each offender, so an empty list is a pass. The label and stray checks read sizes
 * and positions as they stand, so layouts must have settled first. The scroll bar check asks the
 * style about a made-up bar instead and does not depend on the layout.
 */
#include "support-ui/LookAudit.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// Lists class names from the outermost ancestor down to the widget, as in "QWidget>QFrame>QLabel:
// ...". The path climbs past the audited root if that has parents.
QString describe(const QWidget *widget, const QString &detail)
{
    QStringList path;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        path.prepend(QString::fromLatin1(w->metaObject()->className()));
    return QStringLiteral("%1: %2").arg(path.join(QLatin1Char('>')), detail);
}

}

namespace LookAudit {

QStringList cutLabels(const QWidget *root)
{
    QStringList cut;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<const QLabel *>(widget);
        // Word-wrapped labels, and the screens' own painted wrapped texts: any other
        // leaf whose height follows its width.
        const bool wraps = label ? label->wordWrap() && !label->text().isEmpty()
                                 : !widget->layout() && widget->hasHeightForWidth()
                                       && widget->findChildren<QWidget *>().isEmpty();
        // isVisibleTo() asks whether the widget would show if its window did, so the check also
        // works on a window that was never shown.
        if (!wraps || !widget->isVisibleTo(root->window()))
            continue;
        // Measured at the width the widget has now: a text needing 34 px at 120 px wide but given
        // 17 is reported.
        const int needed = widget->heightForWidth(widget->width());
        if (widget->height() < needed)
            cut << describe(widget, QStringLiteral("\"%1\" is %2 px high at %3 px wide; it needs %4")
                                        .arg((label ? label->text() : widget->accessibleName()).left(40))
                                        .arg(widget->height())
                                        .arg(widget->width())
                                        .arg(needed));
    }
    return cut;
}

namespace {
// The page of the nearest scroller `widget` scrolls in, below `root`; none when it is in none.
const QWidget *pageAround(const QWidget *widget, const QWidget *root, const QAbstractScrollArea **area)
{
    // The climb stops at `root`, so a scroller that holds `root` itself does not count. What is
    // returned is the viewport, the visible part, not the longer content widget inside it.
    for (const QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
        const auto *scroller = qobject_cast<const QAbstractScrollArea *>(up->parentWidget());
        if (scroller && scroller->viewport() == up) {
            *area = scroller;
            return up;
        }
    }
    return nullptr;
}
}

QStringList strayChildren(const QWidget *root)
{
    QStringList stray;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        // Child windows are placed on their own, outside the root's coordinates, and an empty
        // widget has nothing to show.
        if (widget->isWindow() || !widget->isVisibleTo(root) || widget->size().isEmpty())
            continue;
        const QAbstractScrollArea *area = nullptr;
        const QWidget *page = pageAround(widget, root, &area);
        const QWidget *box = page ? page : root;
        // mapTo() needs an ancestor as its target; both the page and the root are one.
        const QRect at(widget->mapTo(box, QPoint(0, 0)), widget->size());
        QString where;
        // Outside a scroller all four sides must lie within the root. Inside one, only sideways
        // overflow counts, since content above or below the page can be scrolled to.
        // QRect::right() is left + width - 1, so on a page 300 wide a right edge of 299 fits and
        // 300 is one pixel over.
        if (!page) {
            if (!root->rect().contains(at))
                where = QStringLiteral("lies at %1,%2 %3x%4 outside its window of %5x%6");
        } else if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && !area->horizontalScrollBar()->isVisible()
                   && (at.left() < 0 || at.right() >= page->width())) {
            where = QStringLiteral("lies at %1,%2 %3x%4 sideways outside the page of %5x%6 that holds it");
        }
        if (!where.isEmpty())
            stray << describe(widget, where.arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                          .arg(box->width()).arg(box->height()));
    }
    return stray;
}

QStringList steppedScrollBars(const QWidget *root)
{
    QStringList stepped;
    for (const QScrollBar *bar : root->findChildren<QScrollBar *>()) {
        // Range, page and size are fixed by hand, so a hidden bar or one with nothing to scroll is
        // judged like a bar in full use.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = 0;
        option.maximum = 100;
        option.pageStep = 10;
        option.subControls = QStyle::SC_All;
        option.rect = bar->orientation() == Qt::Vertical ? QRect(0, 0, 14, 300) : QRect(0, 0, 300, 14);
        const QStyle *style = bar->style();
        // A style without arrows gives both of these parts an empty rectangle; one that is not
        // empty is enough to report the bar.
        const bool arrows = !style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar).isEmpty()
            || !style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar).isEmpty();
        if (arrows)
            stepped << describe(bar, QStringLiteral("draws arrow buttons"));
    }
    return stepped;
}

} // namespace LookAudit
