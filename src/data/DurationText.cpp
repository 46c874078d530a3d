/*
 * Divides seconds into hours and minutes: 3725 gives "1h 02m".
 */
#include "data/DurationText.h"

QString formatHM(qint64 seconds)
{
    return QString::asprintf("%lldh %02lldm", static_cast<long long>(seconds / 3600),
                             static_cast<long long>((seconds % 3600) / 60));
}
