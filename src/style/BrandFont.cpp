/*
 * Builds the fonts of the type scale from two makers, one for the sans-serif face and one for the
 * fixed-width face; the named sizes all go through system().
 */
#include "style/BrandFont.h"

#include <QFontDatabase>

#include <QStringList>

namespace BrandFont {

QFont system(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Inter")});
    // The hint guides Qt's choice of a substitute when Inter is missing.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont mono(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

QFont title() { return system(28, QFont::Bold); }
QFont display() { return system(22, QFont::DemiBold); }
QFont h1() { return system(18, QFont::DemiBold); }
QFont h2() { return system(14, QFont::DemiBold); }
QFont body() { return system(12); }
QFont bodyBold() { return system(12, QFont::DemiBold); }
QFont caption() { return system(11); }
QFont small() { return system(10); }

}
