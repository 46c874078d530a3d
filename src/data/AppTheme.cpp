#include "data/AppTheme.h"

namespace AppThemeInfo {

QString rawValue(AppTheme theme)
{
    switch (theme) {
    case AppTheme::system: return QStringLiteral("system");
    case AppTheme::light: return QStringLiteral("light");
    case AppTheme::dark: return QStringLiteral("dark");
    }
    return QStringLiteral("system");
}

std::optional<AppTheme> fromRawValue(const QString &raw)
{
    for (AppTheme theme : allCases) {
        if (rawValue(theme) == raw)
            return theme;
    }
    return std::nullopt;
}

}
