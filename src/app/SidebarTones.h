#pragma once

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>

// Stand-in colours and fonts for the sidebar until the shared design tokens exist.
namespace SidebarTones {
inline QColor amber() { return QColor(0xD9A03C); }
inline QColor red() { return QColor(0xFF453A); }
inline QColor text() { return QApplication::palette().windowText().color(); }
inline QColor muted() { return QApplication::palette().placeholderText().color(); }
inline QColor panel2() { return QApplication::palette().midlight().color(); }
inline QColor border() { return QApplication::palette().mid().color(); }
inline QColor sidebarBackground() { return QApplication::palette().base().color(); }
inline QFont systemFont(int px, QFont::Weight weight)
{
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(px);
    f.setWeight(weight);
    return f;
}
inline QFont body() { return systemFont(12, QFont::Normal); }
inline QFont bodyBold() { return systemFont(12, QFont::DemiBold); }
inline void drawSymbol(QPainter &painter, const QString &, const QRect &rect, int, const QColor &color)
{
    painter.save();
    painter.setPen(QPen(color, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(rect).adjusted(2, 2, -2, -2));
    painter.restore();
}
}
