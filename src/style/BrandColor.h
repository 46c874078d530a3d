#pragma once

#include "style/AdaptiveColor.h"

#include <QColor>

// The program's palette. Fixed accents look the same in both appearances;
// surfaces and text are adaptive and resolve where they are drawn:
//     painter.fillRect(rect(), BrandColor::panel().in(this));
namespace BrandColor {

// Fixed accents (sRGB, opaque).
const QColor &amber();      // #D9A03C
const QColor &amberHover(); // #C48A28
const QColor &green();      // #30D158
const QColor &blue();       // #0A84FF
const QColor &purple();     // #BF5AF2
const QColor &red();        // #FF453A
const QColor &teal();       // #64D2FF

// Adaptive surfaces and text.
const AdaptiveColor &bg();
const AdaptiveColor &panel();
const AdaptiveColor &panel2();
const AdaptiveColor &border();
const AdaptiveColor &text();
const AdaptiveColor &muted();
const AdaptiveColor &hint();
const AdaptiveColor &tintAmber();
const AdaptiveColor &tintGreen();

// An adaptive colour from two 0xRRGGBB values.
AdaptiveColor adaptive(const QString &name, quint32 dark, quint32 light);

}
