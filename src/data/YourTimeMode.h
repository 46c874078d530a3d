#pragma once

#include <QString>
#include <optional>

// The three views of the dashboard's "Your time" card.
enum class YourTimeMode { luminous, bars, orbs };

namespace YourTimeModeInfo {
inline constexpr YourTimeMode allCases[] = {YourTimeMode::luminous, YourTimeMode::bars, YourTimeMode::orbs};

// What "v2_yourtime_view" stores; also the case's identifier.
QString rawValue(YourTimeMode mode);
// Exact texts only.
std::optional<YourTimeMode> fromRawValue(const QString &raw);
}
