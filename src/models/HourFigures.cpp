#include "models/HourFigures.h"

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace HourFigures {

namespace {
// C's printf in the C locale, whatever the process locale says.
QString printed(double value, std::chars_format format, int precision)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return result.ec == std::errc() ? QString::fromLatin1(buffer, result.ptr - buffer) : QString();
}
} // namespace

std::optional<qint64> roundedWhole(double value)
{
    // 2^63 is the first double past the range; everything below it converts exactly.
    if (!std::isfinite(value) || std::fabs(value) >= 9223372036854775808.0)
        return std::nullopt;
    const double rounded = std::round(value);
    if (std::fabs(rounded) >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(rounded);
}

QString estimateHours(double hours)
{
    return (hours >= 10 ? printed(hours, std::chars_format::fixed, 0) : printed(hours, std::chars_format::general, 6))
        + u"h"_s;
}

} // namespace HourFigures
