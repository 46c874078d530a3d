#include "data/YourTimeMode.h"

namespace YourTimeModeInfo {

QString rawValue(YourTimeMode mode)
{
    switch (mode) {
    case YourTimeMode::luminous: return QStringLiteral("luminous");
    case YourTimeMode::bars: return QStringLiteral("bars");
    case YourTimeMode::orbs: return QStringLiteral("orbs");
    }
    return QStringLiteral("orbs");
}

std::optional<YourTimeMode> fromRawValue(const QString &raw)
{
    for (YourTimeMode mode : allCases) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

}
