#pragma once

#include <QString>
#include <optional>

// Hour and money figures as the board's cards and the project inspector write them,
// the same in every locale.
namespace HourFigures {

// Half away from zero into a whole number, or none when the value is not finite or
// does not fit in 64 bits.
std::optional<qint64> roundedWhole(double value);

// "%.0fh" from 10 up, else "%gh", as C's printf in the C locale: 12.5 → "12h", 9.5 → "9.5h".
QString estimateHours(double hours);

} // namespace HourFigures
