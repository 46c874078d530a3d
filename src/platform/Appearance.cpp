/*
 * Converts appearances to names and back; matching is case-sensitive, so "Dark" comes back as
 * light.
 */
#include "platform/Appearance.h"

namespace AppearanceInfo {

QString name(Appearance appearance)
{
    return appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

Appearance bestMatch(QStringView name)
{
    return name == u"dark" ? Appearance::dark : Appearance::light;
}

}
