/*
 * Puts the kit's look over Fusion by answering what Qt asks of a style: how large a part is, where
 * it lies and how it is drawn. Each override picks out the cases the kit restyles, hands most of
 * them to the Look namespaces, and passes the rest to QProxyStyle. Measuring and drawing have to
 * agree, so a scroll bar's extent, its parts and its painting all come from ScrollBarLook. The
 * drawing keeps no state here; polish() and unpolish() are where the widgets themselves are
 * changed.
 */
#include "kit/BrandStyle.h"

#include "kit/ButtonLook.h"
#include "kit/CalendarLook.h"
#include "kit/CheckBoxLook.h"
#include "kit/FieldLook.h"
#include "kit/PopupLook.h"
#include "kit/ScrollBarLook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTextEdit>

namespace {

// A null widget gives false, since qobject_cast passes null through; styles are often asked
// without a widget.
bool isTextEditor(const QWidget *widget)
{
    return qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

// A line edit that is part of a spin box or combo box: its container draws the field.
bool isInnerEdit(const QWidget *widget)
{
    // With no widget or no parent the edit counts as standalone, so it gets its own panel and text
    // inset.
    const QWidget *parent = widget ? widget->parentWidget() : nullptr;
    return parent && (qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent));
}

}

// The proxy owns the Fusion style it is given, and every call to QProxyStyle below ends up there.
BrandStyle::BrandStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void BrandStyle::install()
{
    QApplication::setStyle(new BrandStyle);
}

int BrandStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return ScrollBarLook::kExtent;
    case PM_ScrollBarSliderMin:
        return ScrollBarLook::kMinimumThumb;
    case PM_ScrollView_ScrollBarSpacing:
        return 0;
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuVMargin:
        return PopupLook::kInset;
    case PM_ToolTipLabelFrameWidth:
        // The inset plus one pixel for the edge, the same sum a menu gets from its panel width of
        // 1 and its vertical margin.
        return PopupLook::kInset + 1;
    case PM_DefaultFrameWidth:
        // Room for the rounded corners of a text editor, so the text never touches them.
        if (isTextEditor(widget))
            return 4;
        // Other frames keep Fusion's width.
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int BrandStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ScrollBar_ContextMenu:
        return 0; // the menu's "Scroll up"/"Scroll down" named buttons this bar does not have
    case SH_ComboBox_Popup:
        return 0; // a plain list under the field, not a menu over it
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QRect BrandStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                 const QWidget *widget) const
{
    // An option that fails the cast falls through to the stock geometry, just as
    // drawComplexControl() then falls back to the stock drawing; the two must stay paired or
    // clicks would miss what is drawn.
    if (control == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option))
            return ScrollBarLook::rect(*bar, sub);
    }
    if (control == CC_SpinBox) {
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option))
            return FieldLook::spinBoxRect(*spin, sub);
    }
    // QRect::right() is the last column inside the rectangle, so the arrow stops one column short
    // of it. In a field 100 wide, a 20-pixel button would cover columns 79 to 98 and leave 99 for
    // the edge.
    if (control == CC_ComboBox && sub == SC_ComboBoxArrow)
        return QRect(option->rect.right() - FieldLook::kButtonWidth, option->rect.top(), FieldLook::kButtonWidth,
                     option->rect.height());
    if (control == CC_ComboBox && sub == SC_ComboBoxEditField)
        return option->rect.adjusted(6, 1, -FieldLook::kButtonWidth, -1);
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

void BrandStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    // A case returns only once the option has cast to the type its painter needs; otherwise it
    // breaks out to the stock drawing at the end.
    switch (control) {
    case CC_ScrollBar:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option))
            return ScrollBarLook::paint(*bar, *painter, widget);
        break;
    case CC_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option))
            return FieldLook::comboBox(*painter, *combo, widget);
        break;
    case CC_SpinBox:
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option))
            return FieldLook::spinBox(*painter, *spin, widget);
        break;
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void BrandStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    switch (element) {
    case PE_PanelLineEdit:
        // The spin box or combo box draws the field around this edit, so a panel here would put a
        // second edge inside the first.
        if (isInnerEdit(widget))
            return;
        return FieldLook::panel(*painter, option->rect, *option, widget);
    case PE_FrameLineEdit:
        return; // the panel carries the edge
    case PE_PanelButtonCommand:
        // Other widgets that ask for this panel keep Fusion's.
        if (qobject_cast<const QPushButton *>(widget))
            return ButtonLook::panel(*painter, *option, widget);
        break;
    case PE_FrameFocusRect:
        if (qobject_cast<const QPushButton *>(widget) || qobject_cast<const QCheckBox *>(widget))
            return; // the panel or the box draws the kit's ring, for keyboard focus only
        break;
    case PE_PanelMenu:
        return PopupLook::fill(*painter, option->rect, widget);
    case PE_FrameMenu:
        return PopupLook::edge(*painter, option->rect, widget);
    case PE_PanelTipLabel:
        return PopupLook::panel(*painter, option->rect, widget);
    case PE_IndicatorCheckBox:
        return CheckBoxLook::indicator(*painter, *option, widget);
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void BrandStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (element == CE_MenuEmptyArea)
        return; // the panel is already there
    if (element == CE_MenuItem) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            // Lets PopupLook::menuItem have an item, possibly an altered copy of the option, drawn
            // the stock way. It names QProxyStyle explicitly because a plain drawControl() would
            // come back into this override and recurse. It captures by reference, so it must not
            // be kept beyond this call.
            const auto stock = [&](const QStyleOptionMenuItem &plain) {
                QProxyStyle::drawControl(element, &plain, painter, widget);
            };
            // False means the item was not handled, and it goes on to the stock drawing below.
            if (PopupLook::menuItem(*painter, *item, widget, stock))
                return;
        }
    }
    // The frame around a combo box's open list is a private Qt class with no public header, so it
    // can only be recognised by its class name.
    if (element == CE_ShapedFrame && widget && widget->inherits("QComboBoxPrivateContainer"))
        return PopupLook::panel(*painter, option->rect, widget);
    if (element == CE_ShapedFrame && isTextEditor(widget)) {
        // A frameless editor sits in a box of the form's own; it draws nothing.
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        // Only an option that says NoFrame skips the panel; one that is not a frame option at all
        // still gets it.
        if (frame && frame->frameShape == QFrame::NoFrame)
            return;
        return FieldLook::panel(*painter, option->rect, *option, widget);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QRect BrandStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    // The stock rectangle is the starting point, and only a standalone line edit narrows it. An
    // inner edit is left alone because its container already places it clear of the edge.
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    // Text inside a line edit keeps off its rounded edge, as in the combo and date fields.
    if (element == SE_LineEditContents && !isInnerEdit(widget))
        return rect.adjusted(FieldLook::kTextInset, 0, -FieldLook::kTextInset, 0);
    return rect;
}

QSize BrandStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    // Only the height is raised, and only up to a floor: 22 becomes 26, while 30 stays 30.
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Fields line up with the pickers beside them.
    if (type == CT_LineEdit || type == CT_ComboBox || type == CT_SpinBox)
        result.setHeight(std::max(result.height(), 26));
    return result;
}

void BrandStyle::polish(QWidget *widget)
{
    // The base goes first so that the settings below have the last word. A widget can be polished
    // more than once; CalendarLook::follow() returns early for a calendar it already has.
    QProxyStyle::polish(widget);
    // A text editor's page shows the field's own fill, so its rounded corners stay round.
    if (auto *editor = qobject_cast<QAbstractScrollArea *>(widget); editor && isTextEditor(widget))
        editor->viewport()->setAutoFillBackground(false);
    // A date field's calendar, and any other, takes the brand's colours.
    if (auto *calendar = qobject_cast<QCalendarWidget *>(widget))
        CalendarLook::follow(calendar);
    if (PopupLook::isPopup(widget))
        PopupLook::follow(widget);
}

void BrandStyle::unpolish(QWidget *widget)
{
    // Gives the page back the fill that polish() turned off, so the editor is not left see-through
    // under another style.
    if (auto *editor = qobject_cast<QAbstractScrollArea *>(widget); editor && isTextEditor(widget))
        editor->viewport()->setAutoFillBackground(true);
    QProxyStyle::unpolish(widget);
}
