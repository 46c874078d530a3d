#pragma once

#include <QString>
#include <optional>

// The colour theme the user picked: follow the desktop, or always light or dark.
enum class AppTheme { system, light, dark };

namespace AppThemeInfo {
inline constexpr AppTheme allCases[] = {AppTheme::system, AppTheme::light, AppTheme::dark};

// What "v2_theme" stores; also the case's identifier.
QString rawValue(AppTheme theme);
// Exact texts only: "Dark" is no theme.
std::optional<AppTheme> fromRawValue(const QString &raw);
}
