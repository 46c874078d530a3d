/*
 * Holds the fixed list of client colour swatches, built on first use and shared by reference.
 */
#include "style/ClientColorPalette.h"

namespace ClientColorPalette {

const QList<Swatch> &swatches()
{
    // The first six repeat accents of BrandColor as text, so a change there has to be made here
    // too if they are to stay equal. Since profiles store the hex text, a value edited here no
    // longer matches profiles saved earlier.
    static const QList<Swatch> all{
        {QStringLiteral("Amber"), QStringLiteral("#D9A03C")},   {QStringLiteral("Blue"), QStringLiteral("#0A84FF")},
        {QStringLiteral("Green"), QStringLiteral("#30D158")},   {QStringLiteral("Purple"), QStringLiteral("#BF5AF2")},
        {QStringLiteral("Red"), QStringLiteral("#FF453A")},     {QStringLiteral("Teal"), QStringLiteral("#64D2FF")},
        {QStringLiteral("Orange"), QStringLiteral("#FF9F0A")},  {QStringLiteral("Pink"), QStringLiteral("#FF375F")},
        {QStringLiteral("Indigo"), QStringLiteral("#5E5CE6")},  {QStringLiteral("Mint"), QStringLiteral("#66D4CF")},
        {QStringLiteral("Yellow"), QStringLiteral("#FFD60A")},  {QStringLiteral("Brown"), QStringLiteral("#AC8E68")},
        {QStringLiteral("Magenta"), QStringLiteral("#D946B5")}, {QStringLiteral("Lime"), QStringLiteral("#9BE15D")},
        {QStringLiteral("Coral"), QStringLiteral("#FF8367")},   {QStringLiteral("Slate"), QStringLiteral("#6E7787")},
    };
    return all;
}

} // namespace ClientColorPalette
