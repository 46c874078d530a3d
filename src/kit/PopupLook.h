#pragma once

#include <QRect>
#include <functional>

class QAction;
class QPainter;
class QStyleOption;
class QStyleOptionMenuItem;
class QWidget;

// Everything that opens over a window: menus, tooltips, the open list of a combo
// box and a date field's calendar. They share one shape, the panel's fill inside a
// 1 px border with rounded corners, so none melts into a white window behind it.
// Colours are tokens resolved for the pop-up when it paints, so it follows the
// appearance in force.
namespace PopupLook {

constexpr int kRadius = 7;
// Room between the edge and what a pop-up holds, so the corners never cut it.
constexpr int kInset = 3;

// The fill and the edge, over `rect`; or only one of them, for pop-ups that paint
// their rows between the two.
void panel(QPainter &painter, const QRect &rect, const QWidget *widget);
void fill(QPainter &painter, const QRect &rect, const QWidget *widget);
void edge(QPainter &painter, const QRect &rect, const QWidget *widget);
// A menu's row: a chosen row on the brand's highlight with rounded ends, then the
// stock row without its own highlight; a destructive one's text in red, chosen or not.
bool menuItem(QPainter &painter, const QStyleOptionMenuItem &option, const QWidget *widget,
              const std::function<void(const QStyleOptionMenuItem &)> &drawStock);

// A menu item that destroys what it acts on; its row is drawn red by the kit's style.
void markDestructive(QAction *action);

// Gives a pop-up window the rounded shape and, where it does not paint its panel
// itself (the calendar's pop-up), the panel too. Safe to call more than once.
void follow(QWidget *popup);
// A window that opens over others.
bool isPopup(const QWidget *widget);

} // namespace PopupLook
