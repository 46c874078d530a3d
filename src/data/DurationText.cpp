#include "data/DurationText.h"

QString formatHM(qint64 seconds)
{
    const long long hours = seconds / 3600;
    const long long minutes = (seconds % 3600) / 60;
    return QString::asprintf("%lldh %02lldm", hours, minutes);
}
