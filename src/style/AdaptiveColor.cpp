/*
 * Picks the dark or light value afresh at each call, for a given appearance or the one in force at
 * an object.
 */
#include "style/AdaptiveColor.h"

#include "style/AppAppearance.h"

AdaptiveColor::AdaptiveColor(QString name, QColor dark, QColor light)
    : m_name(std::move(name))
    , m_dark(dark)
    , m_light(light)
{
}

QColor AdaptiveColor::resolved(Appearance appearance) const
{
    return appearance == Appearance::dark ? m_dark : m_light;
}

QColor AdaptiveColor::in(const QObject *where) const
{
    return resolved(AppAppearance::at(where));
}
