#include "tray/MenuBarPanelStyle.h"

#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QWidget>

namespace MenuBarPanelStyle {

QColor color(Role role, const QWidget *where)
{
    switch (role) {
    case Role::Primary: return BrandColor::text().in(where);
    case Role::Secondary:
    case Role::Muted:
    // The hint shade is for placeholders; a caption that carries news stays legible.
    case Role::Tertiary: return BrandColor::muted().in(where);
    case Role::Destructive:
    case Role::Red: return BrandColor::red();
    case Role::Amber: return BrandColor::amber();
    case Role::TintAmber: return BrandColor::tintAmber().in(where);
    case Role::Background: return BrandColor::panel().in(where);
    case Role::Divider: return BrandColor::border().in(where);
    case Role::Hover: return BrandColor::panel2().in(where);
    case Role::Pressed: return BrandColor::border().in(where);
    }
    return BrandColor::text().in(where);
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

QIcon trayIcon(const QString &symbolName)
{
    return SymbolIcon::icon(symbolName, color(Role::Primary, nullptr));
}

} // namespace MenuBarPanelStyle
