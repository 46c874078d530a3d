#include "kit/ClockTime.h"

#include <QRegularExpression>
#include <QStringList>

namespace ClockTime {

QString format(const QLocale &locale)
{
    // Quoted parts are literal text: only the parts between quotes are fields.
    QStringList parts = locale.timeFormat(QLocale::ShortFormat).split(QLatin1Char('\''));
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    for (qsizetype i = 0; i < parts.size(); i += 2)
        parts[i].remove(seconds);
    return parts.join(QLatin1Char('\''));
}

QString text(const QTime &time, const QLocale &locale)
{
    return locale.toString(time, format(locale));
}

} // namespace ClockTime
