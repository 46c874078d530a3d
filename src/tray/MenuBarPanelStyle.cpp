#include "tray/MenuBarPanelStyle.h"

#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace MenuBarPanelStyle {

namespace {
const QColor kTrayGlyph(0x1C, 0x1C, 0x1E);
const QColor kTrayRim(0x6B, 0x44, 0x08);
}

Ink ink(Role role)
{
    switch (role) {
    case Role::Primary: return Ink::of(BrandColor::text());
    case Role::Secondary:
    case Role::Muted:
    // The hint shade is for placeholders; a caption that carries news stays legible.
    case Role::Tertiary: return Ink::of(BrandColor::muted());
    case Role::Destructive:
    case Role::Red: return Ink::of(BrandColor::red());
    case Role::Amber: return Ink::of(BrandColor::amber());
    case Role::TintAmber: return Ink::of(BrandColor::tintAmber());
    case Role::Background: return Ink::of(BrandColor::panel());
    case Role::Divider: return Ink::of(BrandColor::border());
    case Role::Hover: return Ink::of(BrandColor::panel2());
    case Role::Pressed: return Ink::of(BrandColor::border());
    }
    return Ink::of(BrandColor::text());
}

QColor color(Role role, const QWidget *where)
{
    return ink(role).in(where);
}

QFont font(int pixelSize, QFont::Weight weight)
{
    return BrandFont::system(pixelSize, weight);
}

QFont body() { return BrandFont::body(); }
QFont small() { return BrandFont::small(); }

QPixmap symbol(const QString &name, const QColor &tint, int size, const QWidget *where)
{
    return SymbolIcon::pixmap(name, tint, size, where ? where->devicePixelRatioF() : 1.0);
}

QImage trayBadge(const QString &symbolName, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The panel behind the icon may be light or dark, whatever our own appearance:
    // a dark glyph on an amber disc with a darker rim reads on both.
    const qreal rim = std::max(1.5, size / 11.0);
    const QRectF disc = QRectF(0, 0, size, size).adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    painter.setPen(QPen(kTrayRim, rim));
    painter.setBrush(BrandColor::amber());
    painter.drawEllipse(disc);
    const qreal inset = size * 0.2;
    SymbolIcon::paint(painter, symbolName, disc.adjusted(inset, inset, -inset, -inset).toAlignedRect(), kTrayGlyph);
    return image;
}

QIcon trayIcon(const QString &symbolName)
{
    // Every size a panel asks for, drawn sharp at its scale: the icon never reaches
    // a 2x panel as a scaled-up 1x picture.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        for (const qreal scale : {1.0, 2.0, 3.0}) {
            QImage badge = trayBadge(symbolName, int(size * scale));
            badge.setDevicePixelRatio(scale);
            icon.addPixmap(QPixmap::fromImage(badge));
        }
    }
    return icon;
}

} // namespace MenuBarPanelStyle
