/*
 * Checks sign and digits by hand, then lets std::from_chars convert them, so the outcome does not
 * depend on the locale.
 */
#include "sessions/WholeNumber.h"

#include <charconv>
#include <string>

std::optional<qint64> readWholeNumber(QStringView text)
{
    // std::from_chars takes no "+", and a sign with no digit is no number.
    QStringView rest = text;
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    if (rest.isEmpty())
        return std::nullopt;
    std::string ascii;
    ascii.reserve(size_t(rest.size()) + 1);
    if (negative)
        ascii.push_back('-');
    for (const QChar c : rest) {
        // Digits of other scripts are refused too, which keeps the narrowing to char lossless.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ascii.push_back(char(c.unicode()));
    }
    long long value = 0;
    const char *end = ascii.data() + ascii.size();
    const auto [ptr, error] = std::from_chars(ascii.data(), end, value);
    // Catches values beyond 64 bits: 9223372036854775808 gives none, while the same digits with a
    // minus still fit.
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return qint64(value);
}
