/*
 * Resolves the panel's colours, fonts and symbol images for the widget they are drawn on. A colour
 * role becomes a brand colour or a fixed light or dark shade, and symbol() rasterises a named
 * drawing at the widget's pixel density. trayIcon() combines both without a widget, so it passes a
 * null `where`.
 */
#include "app/MenuBarPanelStyle.h"

#include "app/MenuBarSymbols.h"
#include "data/AppAppearance.h"
#include "data/BrandColor.h"
#include "data/BrandFont.h"

#include <QPainter>
#include <QWidget>

namespace MenuBarPanelStyle {

namespace {

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

} // namespace

QColor color(Role role, const QWidget *where)
{
    const bool dark = AppAppearance::shared().at(where) == Appearance::dark;
    const QColor text = BrandColor::text().in(where);
    switch (role) {
    case Role::Primary: return text;
    // The desktop's label shades, which the brand palette leaves to the system.
    case Role::Secondary: return dark ? QColor(0x98989F) : QColor(0x6C6C70);
    case Role::Tertiary: return dark ? QColor(0x6E6E74) : QColor(0x9A9AA0);
    case Role::Destructive: return dark ? QColor(0xFF453A) : QColor(0xFF3B30);
    case Role::Amber: return BrandColor::amber();
    case Role::Red: return BrandColor::red();
    case Role::Muted: return BrandColor::muted().in(where);
    case Role::TintAmber: return BrandColor::tintAmber().in(where);
    case Role::Background: return BrandColor::panel().in(where);
    // Taken from the text colour, so divider and hover shades follow it; the dark appearance gets
    // a slightly stronger alpha.
    case Role::Divider: return withAlpha(text, dark ? 0.14 : 0.12);
    case Role::Hover: return withAlpha(text, dark ? 0.10 : 0.07);
    }
    // A value matching no case gets the text colour.
    return text;
}

QFont font(int pixelSize, QFont::Weight weight)
{
    return BrandFont::system(pixelSize, weight);
}

QFont body() { return BrandFont::body(); }
QFont small() { return BrandFont::small(); }

QPixmap symbol(const QString &name, const QColor &tint, int size, const QWidget *where)
{
    const qreal ratio = where ? where->devicePixelRatioF() : 1.0;
    // Allocated in device pixels while the drawing keeps logical ones: size 16 at ratio 1.5 gives
    // a 24-pixel image.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    MenuBarSymbols::draw(p, name, tint, size);
    return pixmap;
}

QIcon trayIcon(const QString &symbolName)
{
    QIcon icon;
    const QColor tint = color(Role::Primary, nullptr);
    // Several sizes, so QIcon can pick a near match instead of scaling one image far.
    for (const int size : {16, 22, 24, 32, 48})
        icon.addPixmap(symbol(symbolName, tint, size, nullptr));
    return icon;
}

} // namespace MenuBarPanelStyle
