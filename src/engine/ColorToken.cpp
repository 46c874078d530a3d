/*
 * Yields a paintable colour: the brand hint looks itself up by appearance or object, and a fixed
 * value becomes opaque.
 */
#include "engine/ColorToken.h"

#include "style/BrandColor.h"

QColor ColorToken::resolved(Appearance appearance) const
{
    return isHint() ? BrandColor::hint().resolved(appearance) : QColor::fromRgb(rgb);
}

QColor ColorToken::in(const QObject *where) const
{
    return isHint() ? BrandColor::hint().in(where) : QColor::fromRgb(rgb);
}
