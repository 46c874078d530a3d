#pragma once

#include <QString>
#include <optional>

// Money and hour amounts as the project editor shows and reads them, the same in
// every locale: "." is the decimal point and no grouping is written.
namespace AmountText {

// Up to six significant digits without trailing zeros, in exponent form from a
// million up and below 0.0001 ("1500", "2.5", "1234.57", "2.5e+06").
QString format(double value);

struct Read
{
    std::optional<double> value; // absent: nothing usable, or not above zero
    bool tooLarge = false;       // a number beyond what can be stored
};

// Every "," removed, spaces and tabs trimmed, then a decimal number with optional
// sign and exponent and nothing else. "1,5" reads as 15.
Read read(const QString &text);

} // namespace AmountText
