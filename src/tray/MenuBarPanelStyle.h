#pragma once

#include "kit/Ink.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

class QWidget;

// How the tray panel maps its colour roles, type sizes and symbols onto the
// program's brand tokens and SymbolIcon, resolved for the appearance in force
// where it paints.
namespace MenuBarPanelStyle {

enum class Role {
    Primary,     // ordinary text
    Secondary,   // subtitles, separators
    Tertiary,    // captions
    Destructive, // the Quit row
    Amber,       // the development fund, the selected album, the banner
    Red,         // the Stop row of a bundle session
    Muted,
    TintAmber,   // the banner's fill
    Background,  // the panel itself
    Divider,
    Hover,       // a row under the pointer
    Pressed,     // a row held down
};

// The role's brand token, resolved where it is painted.
Ink ink(Role role);
QColor color(Role role, const QWidget *where);

// The program's type face at a pixel size and weight.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont body();  // 12 regular
QFont small(); // 10 regular

// A symbol drawn in one colour, `size` logical pixels square, sharp on `where`'s screen.
QPixmap symbol(const QString &name, const QColor &tint, int size, const QWidget *where);

// The tray's icon for a symbol: the same on every panel and in either appearance.
QIcon trayIcon(const QString &symbolName);
QImage trayBadge(const QString &symbolName, int size);

} // namespace MenuBarPanelStyle
