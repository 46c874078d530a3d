/*
 * Maps themes to their stored texts and back through one table, so a new theme needs its row
 * there.
 */
#include "data/AppTheme.h"

#include "platform/EnumText.h"

namespace AppThemeInfo {

namespace {
constexpr EnumName<AppTheme> kNames[] = {
    {AppTheme::system, u"system"}, {AppTheme::light, u"light"}, {AppTheme::dark, u"dark"}};
}

QString rawValue(AppTheme theme)
{
    return EnumText::text(kNames, theme);
}

std::optional<AppTheme> fromRawValue(const QString &raw)
{
    return EnumText::value(kNames, raw);
}

}
