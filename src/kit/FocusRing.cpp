#include "kit/FocusRing.h"

#include "kit/FocusPlace.h"
#include "style/BrandColor.h"
#include "style/Contrast.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace {

const char *const kKeyboardFocus = "hourloomKeyboardFocus";

// What the user touched last: the keyboard, or the mouse (or nothing yet).
bool lastInputWasKeyboard = false;

// Marks each widget as it takes focus, and again when the keyboard or the mouse is
// used in it, so painting only has to read the mark.
class FocusFollower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        // A key that a shortcut takes (Return on a default action, a sheet's Escape)
        // never arrives as a key press; the override asked for first is its only trace.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            lastInputWasKeyboard = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            lastInputWasKeyboard = false;
            break;
        default:
            break;
        }
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            // A scroll area only holds the controls that take the stops; Qt makes
            // it a stop of its own, nameless and without a ring.
            if (widget->metaObject() == &QScrollArea::staticMetaObject)
                widget->setFocusPolicy(Qt::NoFocus);
            break;
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            mark(widget, FocusRing::forFocusIn(reason));
            // Qt scrolls only the outermost area to a stop reached by Tab; one inside
            // a card's own scroll area would take the keyboard out of sight.
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                FocusPlace::bringIntoSight(widget);
            break;
        }
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (widget->hasFocus())
                mark(widget, true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (QWidget *focused = QApplication::focusWidget())
                mark(focused, false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void mark(QWidget *widget, bool keyboard)
    {
        if (widget->property(kKeyboardFocus).toBool() == keyboard)
            return;
        widget->setProperty(kKeyboardFocus, keyboard);
        // The list draws its rows' marks on its viewport.
        widget->update();
        if (QWidget *proxy = widget->focusProxy())
            proxy->update();
        for (QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->update();
    }
};

}

namespace FocusRing {

bool forFocusIn(Qt::FocusReason reason)
{
    if (forReason(reason))
        return true;
    // Focus the program places (a sheet opening on its first field, the window behind
    // a closed sheet taking the focus back, a menu giving it back) follows the input
    // that led to it; a click leads to focus of its own reason.
    return reason != Qt::MouseFocusReason && lastInputWasKeyboard;
}

bool lastInputKeyboard()
{
    return lastInputWasKeyboard;
}

void follow()
{
    static QPointer<QObject> follower;
    if (follower || !qApp)
        return;
    follower = new FocusFollower(qApp);
    qApp->installEventFilter(follower);
}

bool shows(const QWidget *widget)
{
    follow();
    return widget && widget->hasFocus() && widget->property(kKeyboardFocus).toBool();
}

void paint(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

void paint(QPainter &painter, const QRectF &rect, qreal radius, Surface surface)
{
    // Dark ink on amber, as the amber button's own text.
    paint(painter, rect, radius, surface == Surface::Amber ? QColor(0, 0, 0, 190) : BrandColor::amber());
}

Bands bands(const QColor &fill, const QColor &surround)
{
    const auto firstHolding = [](const QColor &against, std::initializer_list<QColor> candidates) {
        for (const QColor &candidate : candidates)
            if (Contrast::ratio(candidate, against) >= Contrast::kNonText)
                return candidate;
        // Black or white always reaches 4.5:1 against one of them.
        return Contrast::ratio(Qt::black, against) > Contrast::ratio(Qt::white, against) ? QColor(Qt::black)
                                                                                      : QColor(Qt::white);
    };
    // The brand's blue where it stands out; white on a blue or dark face as its text is.
    return {firstHolding(surround, {BrandColor::blue()}), firstHolding(fill, {QColor(Qt::white)})};
}

void paintBands(QPainter &painter, const QRectF &rect, qreal radius, const Bands &bands)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(bands.outer, 2));
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
    // The inner band from 2 to 3.5 px in: right against the outer, wholly on the fill.
    constexpr qreal kInner = 2.75;
    painter.setPen(QPen(bands.inner, 1.5));
    painter.drawRoundedRect(rect.adjusted(kInner, kInner, -kInner, -kInner), std::max<qreal>(0, radius - 1.75),
                            std::max<qreal>(0, radius - 1.75));
    painter.restore();
}

bool showsOnRow(const QStyleOptionViewItem &option)
{
    return option.state.testFlag(QStyle::State_HasFocus) && shows(option.widget);
}

void paintRow(QPainter &painter, const QStyleOptionViewItem &option, const QRectF &rect, qreal radius)
{
    if (showsOnRow(option))
        paint(painter, rect, radius);
}

}
