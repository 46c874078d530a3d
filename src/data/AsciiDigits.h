#pragma once

#include <QStringView>

// Value of `count` ASCII digits of `s` starting at `from`, or -1 when any of them
// is not '0'..'9'. Texts from outside files use only ASCII digits, so other
// scripts' digits (which QString::toInt would accept) are refused here.
inline int asciiDigits(QStringView s, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}
