/*
 * Converts the view modes to and from their stored texts through one table, so both directions
 * stay in step.
 */
#include "data/YourTimeMode.h"

#include "platform/EnumText.h"

namespace YourTimeModeInfo {

namespace {
constexpr EnumName<YourTimeMode> kNames[] = {
    {YourTimeMode::luminous, u"luminous"}, {YourTimeMode::bars, u"bars"}, {YourTimeMode::orbs, u"orbs"}};
}

QString rawValue(YourTimeMode mode)
{
    return EnumText::text(kNames, mode);
}

std::optional<YourTimeMode> fromRawValue(const QString &raw)
{
    return EnumText::value(kNames, raw);
}

}
