/*
 * Turns 0xRRGGBB constants into colour objects, with one accessor function per token. Two macros
 * write the accessors, each holding its colour in a function-local static built on the first call,
 * so other static objects may use a colour while they are being initialised. Later calls return a
 * reference to the same object.
 */
#include "style/BrandColor.h"

namespace BrandColor {

namespace {

// Each byte is shifted down and masked: 0xD9A03C gives 217, 160 and 60. Bits above the lowest 24
// are ignored, and the colour is opaque.
QColor rgb(quint32 value)
{
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

}

AdaptiveColor adaptive(const QString &name, quint32 dark, quint32 light)
{
    return AdaptiveColor(name, rgb(dark), rgb(light));
}

#define HOURLOOM_FIXED(token, value)                                                                                   \
    const QColor &token()                                                                                              \
    {                                                                                                                  \
        static const QColor c = rgb(value);                                                                            \
        return c;                                                                                                      \
    }

// The dark value comes before the light one, here and in adaptive(); both are plain quint32, so a
// swapped pair still compiles. The name must be a string literal, as QStringLiteral needs one.
#define HOURLOOM_ADAPTIVE(token, name, dark, light)                                                                    \
    const AdaptiveColor &token()                                                                                       \
    {                                                                                                                  \
        static const AdaptiveColor c = adaptive(QStringLiteral(name), dark, light);                                    \
        return c;                                                                                                      \
    }

HOURLOOM_FIXED(amber, 0xD9A03C)
HOURLOOM_FIXED(amberHover, 0xC48A28)
HOURLOOM_FIXED(green, 0x30D158)
HOURLOOM_FIXED(blue, 0x0A84FF)
HOURLOOM_FIXED(purple, 0xBF5AF2)
HOURLOOM_FIXED(red, 0xFF453A)
HOURLOOM_FIXED(teal, 0x64D2FF)

HOURLOOM_ADAPTIVE(bg, "BG", 0x18181C, 0xF2F2F7)
HOURLOOM_ADAPTIVE(panel, "Panel", 0x1E1E24, 0xFFFFFF)
HOURLOOM_ADAPTIVE(panel2, "Panel2", 0x25252D, 0xE8E8EE)
HOURLOOM_ADAPTIVE(border, "Border", 0x2E2E38, 0xD1D1D6)
HOURLOOM_ADAPTIVE(text, "Text", 0xF2F2F7, 0x1C1C1E)
HOURLOOM_ADAPTIVE(muted, "Muted", 0x8E8E93, 0x6C6C70)
HOURLOOM_ADAPTIVE(hint, "Hint", 0x48484E, 0xAEAEB2)
HOURLOOM_ADAPTIVE(tintAmber, "TintAmber", 0x3A2A0F, 0xFFF3E0)
HOURLOOM_ADAPTIVE(tintGreen, "TintGreen", 0x0A2A10, 0xE5FFE5)

#undef HOURLOOM_FIXED
#undef HOURLOOM_ADAPTIVE

}
