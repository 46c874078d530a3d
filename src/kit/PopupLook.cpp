#include "kit/PopupLook.h"

#include "style/BrandColor.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

namespace PopupLook {

namespace {

const char *const kFollowed = "hourloomPopupLook";

QPainterPath outline(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, kRadius, kRadius);
    return path;
}

// A pop-up that draws no panel of its own: its contents sit inside the edge.
bool paintsNoPanel(const QWidget *popup)
{
    return popup->inherits("QCalendarPopup");
}

// The tooltip keeps the palette it was made with; its text takes the appearance in force.
void inkTip(QWidget *tip)
{
    QPalette p = tip->palette();
    const QColor text = BrandColor::text().in(tip);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ToolTipBase, BrandColor::panel().in(tip));
    tip->setPalette(p);
}

// Cuts the window to its rounded shape as it changes size, and paints the panel
// for pop-ups that have none. A mask works without a compositor, where a
// see-through window would show black corners.
class Shaper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *popup = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (paintsNoPanel(popup) && popup->layout())
                popup->layout()->setContentsMargins(kInset, kInset, kInset, kInset);
            if (popup->inherits("QTipLabel"))
                inkTip(popup);
            Q_FALLTHROUGH();
        case QEvent::Resize:
            popup->setMask(QRegion(outline(QRectF(popup->rect())).toFillPolygon().toPolygon()));
            break;
        case QEvent::Paint:
            if (paintsNoPanel(popup)) {
                QPainter painter(popup);
                panel(painter, popup->rect(), popup);
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

namespace {
void draw(QPainter &painter, const QRect &rect, const QPen &pen, const QBrush &brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.drawPath(outline(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5)));
    painter.restore();
}
} // namespace

void panel(QPainter &painter, const QRect &rect, const QWidget *widget)
{
    draw(painter, rect, QPen(BrandColor::border().in(widget), 1), BrandColor::panel().in(widget));
}

void fill(QPainter &painter, const QRect &rect, const QWidget *widget)
{
    draw(painter, rect, Qt::NoPen, BrandColor::panel().in(widget));
}

void edge(QPainter &painter, const QRect &rect, const QWidget *widget)
{
    draw(painter, rect, QPen(BrandColor::border().in(widget), 1), Qt::NoBrush);
}

namespace {

const char *const kDestructive = "destructive";

bool isDestructive(const QStyleOptionMenuItem &option, const QWidget *widget)
{
    // The style is told of the row, not of its action: the menu finds it at the row.
    const auto *menu = qobject_cast<const QMenu *>(widget);
    const QAction *action = menu ? menu->actionAt(option.rect.center()) : nullptr;
    return action && action->property(kDestructive).toBool();
}

} // namespace

void markDestructive(QAction *action)
{
    action->setProperty(kDestructive, true);
}

bool menuItem(QPainter &painter, const QStyleOptionMenuItem &option, const QWidget *widget,
              const std::function<void(const QStyleOptionMenuItem &)> &drawStock)
{
    if (option.menuItemType == QStyleOptionMenuItem::Separator)
        return false;
    const bool chosen = (option.state & QStyle::State_Selected) && (option.state & QStyle::State_Enabled);
    const bool destructive = (option.state & QStyle::State_Enabled) && isDestructive(option, widget);
    if (!chosen && !destructive)
        return false;
    QStyleOptionMenuItem plain = option;
    if (chosen) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(option.palette.highlight());
        painter.drawRoundedRect(QRectF(option.rect).adjusted(kInset, 0.5, -kInset, -0.5), 5, 5);
        painter.restore();
        plain.state &= ~QStyle::State_Selected;
    }
    // A destructive row keeps its red on the highlight too.
    const QColor ink = destructive ? BrandColor::red() : option.palette.highlightedText().color();
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::HighlightedText})
        plain.palette.setColor(role, ink);
    drawStock(plain);
    return true;
}

void follow(QWidget *popup)
{
    if (popup->property(kFollowed).toBool())
        return;
    popup->setProperty(kFollowed, true);
    static Shaper *shaper = new Shaper(qApp);
    popup->installEventFilter(shaper);
}

bool isPopup(const QWidget *widget)
{
    return qobject_cast<const QMenu *>(widget) || widget->inherits("QTipLabel")
        || widget->inherits("QComboBoxPrivateContainer") || widget->inherits("QCalendarPopup");
}

} // namespace PopupLook
