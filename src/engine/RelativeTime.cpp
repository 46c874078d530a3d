/*
 * Turns the signed gap between two moments into one count and unit, with the sign choosing between
 * "ago" and "in".
 */
#include "engine/RelativeTime.h"

#include <array>

namespace RelativeTime {

namespace {

struct Unit
{
    qint64 seconds;
    const char *one;
    const char *many;
};

// Largest first, because the search stops at the first unit that fits; 364 days gives "12 mo.".
constexpr std::array<Unit, 7> kUnits{{
    {365 * 86400, "yr.", "yr."},
    {30 * 86400, "mo.", "mo."},
    {7 * 86400, "wk.", "wk."},
    {86400, "day", "days"},
    {3600, "hr.", "hr."},
    {60, "min.", "min."},
    {1, "sec.", "sec."},
}};

}

QString abbreviated(const QDateTime &moment, const QDateTime &now)
{
    // Division truncates toward zero: 1500 ms past gives -1, but 999 ms past gives 0 and so reads
    // as future.
    const qint64 delta = (moment.toMSecsSinceEpoch() - now.toMSecsSinceEpoch()) / 1000;
    const qint64 size = delta < 0 ? -delta : delta;
    QString amount = QStringLiteral("0 sec.");
    for (const Unit &unit : kUnits) {
        const qint64 count = size / unit.seconds;
        if (count >= 1) {
            amount = QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? unit.one : unit.many));
            break;
        }
    }
    return delta < 0 ? amount + QStringLiteral(" ago") : QStringLiteral("in ") + amount;
}

}
