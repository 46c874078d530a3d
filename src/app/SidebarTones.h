#pragma once

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QWidget>

// The brand colours and fonts the main window's frame draws with, until the shared
// design tokens exist. Adaptive colours resolve where they are drawn: the dark
// variant when the widget's palette is dark, the light one otherwise.
namespace SidebarTones {
inline bool isDark(const QWidget *where)
{
    return where && where->palette().color(QPalette::Window).lightness() < 128;
}
inline QColor adaptive(const QWidget *where, QRgb dark, QRgb light)
{
    return QColor(isDark(where) ? dark : light);
}

inline QColor amber() { return QColor(0xD9A03C); }
inline QColor red() { return QColor(0xFF453A); }
inline QColor bg(const QWidget *w) { return adaptive(w, 0x18181C, 0xF2F2F7); }
inline QColor panel2(const QWidget *w) { return adaptive(w, 0x25252D, 0xE8E8EE); }
inline QColor border(const QWidget *w) { return adaptive(w, 0x2E2E38, 0xD1D1D6); }
inline QColor text(const QWidget *w) { return adaptive(w, 0xF2F2F7, 0x1C1C1E); }
inline QColor muted(const QWidget *w) { return adaptive(w, 0x8E8E93, 0x6C6C70); }
// The sidebar's plain stand-in for a translucent material: a shade off the background.
inline QColor sidebarBackground(const QWidget *w) { return adaptive(w, 0x1E1E24, 0xE9E9EF); }

inline QFont systemFont(int px, QFont::Weight weight)
{
    QFont f(QStringLiteral("Inter"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(px);
    f.setWeight(weight);
    return f;
}
inline QFont title() { return systemFont(28, QFont::Bold); }
inline QFont body() { return systemFont(12, QFont::Normal); }
inline QFont bodyBold() { return systemFont(12, QFont::DemiBold); }

// Line drawings standing in for the symbol library, at `size` pixels in `rect`.
void drawSymbol(QPainter &painter, const QString &name, const QRectF &rect, qreal size, const QColor &color,
                bool bold = false);
}
