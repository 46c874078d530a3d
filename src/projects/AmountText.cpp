/*
 * Turns amounts into text and text back into amounts with the locale-free std::to_chars and
 * std::from_chars. Reading drops commas and outer blanks, lets through only ASCII number
 * characters, then parses. The magnitude estimate runs only when the parser reports a number out
 * of range, to tell too large from too small. Zero and unreadable text come back as the same empty
 * Read.
 */
#include "projects/AmountText.h"

#include "engine/TextScan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace AmountText {

namespace {
// Roughly the power of ten of a text the parser found out of range: above zero it
// was too large, below it too small to tell from zero.
int magnitude(const std::string &digits)
{
    const size_t exponentAt = digits.find_first_of("eE");
    const std::string mantissa = digits.substr(0, exponentAt);
    long long exponent = 0;
    if (exponentAt != std::string::npos) {
        const std::string rest = digits.substr(exponentAt + 1);
        // std::from_chars accepts a minus but no plus, so the plus of "1e+400" is stepped over.
        const char *begin = rest.data() + (!rest.empty() && rest.front() == '+' ? 1 : 0);
        if (std::from_chars(begin, rest.data() + rest.size(), exponent).ec != std::errc())
            exponent = rest.find('-') == std::string::npos ? 100000 : -100000;
    }
    const size_t point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    const size_t firstDigit = whole.find_first_not_of("+-0");
    // "12e400" gives 400 + 2 - 1 = 401. Leading signs and zeros do not count as digits.
    if (firstDigit != std::string::npos)
        return int(std::clamp<long long>(exponent + (long long)(whole.size() - firstDigit) - 1, -1000000, 1000000));
    const std::string fraction = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
    const size_t zeros = fraction.find_first_not_of('0');
    // With no digit but zero before the point, the zeros after it lower the power: "0.001e-400"
    // gives -400 - 3 = -403.
    return int(std::clamp<long long>(exponent - (long long)(zeros == std::string::npos ? 1 : zeros + 1), -1000000,
                                     1000000));
}

bool isNumberText(const std::string &text)
{
    // Digits, one optional leading sign, a point and an exponent: no "inf", "nan" or hex.
    if (text.empty())
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return false;
    }
    // Only the characters are checked, not their order: "1-2" passes here and fails in read(),
    // where the parser stops early.
    return text.find_first_of("0123456789") != std::string::npos;
}
}

QString format(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (result.ec != std::errc())
        return QString();
    // to_chars writes no terminating zero, so the length comes from its end pointer.
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

Read read(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char(','));
    const QString trimmed = TextScan::trimSpacesAndTabs(cleaned).toString();
    std::string ascii;
    for (const QChar c : trimmed) {
        if (c.unicode() > 0x7F)
            return {};
        ascii.push_back(char(c.unicode()));
    }
    // The parser takes no leading "+"; a second sign after it is no number.
    if (!ascii.empty() && ascii.front() == '+') {
        ascii.erase(0, 1);
        if (!ascii.empty() && (ascii.front() == '+' || ascii.front() == '-'))
            return {};
    }
    if (!isNumberText(ascii))
        return {};
    double value = 0;
    const char *end = ascii.data() + ascii.size();
    const auto [ptr, error] = std::from_chars(ascii.data(), end, value, std::chars_format::general);
    // Tested before the range error, so "1e999-" is no number rather than one too large.
    if (ptr != end)
        return {};
    if (error == std::errc::result_out_of_range)
        return magnitude(ascii) > 0 ? Read{std::nullopt, true} : Read{};
    if (error != std::errc())
        return {};
    if (!std::isfinite(value))
        return Read{std::nullopt, true};
    if (!(value > 0))
        return {};
    return Read{value, false};
}

} // namespace AmountText
