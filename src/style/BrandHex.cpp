/*
 * Parses six-character brand colour text by hand, after dropping one leading #, and returns
 * nullopt for whatever doesn't fit.
 */
#include "style/BrandHex.h"

namespace {
int nibble(char16_t u)
{
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
}

std::optional<QColor> colorFromBrandHex(QStringView text)
{
    if (text.startsWith(u'#'))
        text = text.mid(1);
    // Counted before the sign is removed, so a sign takes the place of one digit: "+12345" gives
    // 0x012345.
    if (text.size() != 6)
        return std::nullopt;
    // As an ordinary number parse: one leading sign, a minus only for zero.
    const bool negative = text.front() == u'-';
    if (negative || text.front() == u'+')
        text = text.mid(1);
    uint value = 0;
    for (QChar c : text) {
        const int n = nibble(c.unicode());
        if (n < 0)
            return std::nullopt;
        value = value * 16 + uint(n);
    }
    // So "-00000" is black, while "-00001" is refused.
    if (negative && value != 0)
        return std::nullopt;
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}
