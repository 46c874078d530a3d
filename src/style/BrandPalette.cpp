/*
 * Maps brand colours onto the roles of a QPalette for one appearance. Adaptive tokens are resolved
 * here, once, so the palette is a snapshot: a change of appearance needs a new one, which
 * AppAppearance::update() makes.
 */
#include "style/BrandPalette.h"

#include "style/BrandColor.h"

namespace BrandPalette {

QPalette make(Appearance appearance)
{
    const auto c = [appearance](const AdaptiveColor &token) { return token.resolved(appearance); };
    const QColor text = c(BrandColor::text());
    const QColor muted = c(BrandColor::muted());

    QPalette p;
    p.setColor(QPalette::Window, c(BrandColor::bg()));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, c(BrandColor::panel()));
    p.setColor(QPalette::AlternateBase, c(BrandColor::panel2()));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, c(BrandColor::panel2()));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, BrandColor::red());
    p.setColor(QPalette::PlaceholderText, muted);
    p.setColor(QPalette::ToolTipBase, c(BrandColor::panel()));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, BrandColor::amber());
    // Amber is the same in both appearances, so the text on it is fixed too, equal to the light
    // value of BrandColor::text().
    p.setColor(QPalette::HighlightedText, QColor(0x1C1C1E));
    p.setColor(QPalette::Link, BrandColor::blue());
    p.setColor(QPalette::LinkVisited, BrandColor::purple());
    p.setColor(QPalette::Light, c(BrandColor::panel()));
    p.setColor(QPalette::Midlight, c(BrandColor::panel2()));
    p.setColor(QPalette::Mid, c(BrandColor::border()));
    p.setColor(QPalette::Dark, c(BrandColor::border()));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, appearance == Appearance::dark ? 160 : 60));

    const QColor disabled = c(BrandColor::hint());
    // setColor without a group writes all groups, so the disabled colours must come after the
    // general ones or be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

}
