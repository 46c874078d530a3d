#pragma once

#include <QFont>

// The type scale. Sizes are pixel sizes; the face is Inter, or the desktop's
// sans-serif where Inter is not installed.
namespace BrandFont {

QFont system(int pixelSize, QFont::Weight weight = QFont::Normal);
// The desktop's fixed-width face, for names as they are written on disk.
QFont mono(int pixelSize);

QFont title();    // 28 bold
QFont display();  // 22 semibold
QFont h1();       // 18 semibold
QFont h2();       // 14 semibold
QFont body();     // 12 regular
QFont bodyBold(); // 12 semibold
QFont caption();  // 11 regular
QFont small();    // 10 regular

}
