#pragma once

#include <QList>
#include <QString>

// The sixteen colours a client can carry, in display order. The hex text is what
// a profile stores.
namespace ClientColorPalette {

struct Swatch
{
    QString name;
    QString hex; // "#RRGGBB", upper case
};

const QList<Swatch> &swatches();

} // namespace ClientColorPalette
