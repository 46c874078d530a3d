#include "app/MenuBarPanelStyle.h"

#include <QPainter>
#include <QWidget>

namespace MenuBarPanelStyle {

namespace {

bool isDark(const QWidget *where)
{
    const QPalette palette = where ? where->palette() : QPalette();
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

} // namespace

QColor color(Role role, const QWidget *where)
{
    const bool dark = isDark(where);
    const QColor text = dark ? QColor(0xF2F2F7) : QColor(0x1C1C1E);
    switch (role) {
    case Role::Primary: return text;
    case Role::Secondary: return dark ? QColor(0x98989F) : QColor(0x6C6C70);
    case Role::Tertiary: return dark ? QColor(0x6E6E74) : QColor(0x9A9AA0);
    case Role::Destructive: return dark ? QColor(0xFF453A) : QColor(0xFF3B30);
    case Role::Amber: return QColor(0xD9A03C);
    case Role::Red: return QColor(0xFF453A);
    case Role::Muted: return dark ? QColor(0x8E8E93) : QColor(0x6C6C70);
    case Role::TintAmber: return dark ? QColor(0x3A2A0F) : QColor(0xFFF3E0);
    case Role::Background: return dark ? QColor(0x1E1E24) : QColor(0xFFFFFF);
    case Role::Divider: return withAlpha(text, dark ? 0.14 : 0.12);
    case Role::Hover: return withAlpha(text, dark ? 0.10 : 0.07);
    }
    return text;
}

QFont font(int pixelSize, QFont::Weight weight)
{
    QFont f(QStringLiteral("Inter"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont body() { return font(12); }
QFont small() { return font(10); }

QPixmap symbol(const QString &name, const QColor &tint, int size, const QWidget *where)
{
    const qreal ratio = where ? where->devicePixelRatioF() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tint, 1.4));
    p.drawEllipse(QRectF(2.5, 2.5, size - 5, size - 5));
    Q_UNUSED(name);
    return pixmap;
}

QIcon trayIcon(const QString &symbolName)
{
    QIcon icon;
    const QColor tint = color(Role::Primary, nullptr);
    for (const int size : {16, 22, 24, 32, 48})
        icon.addPixmap(symbol(symbolName, tint, size, nullptr));
    return icon;
}

} // namespace MenuBarPanelStyle
