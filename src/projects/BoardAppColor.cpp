/*
 * Looks up the badge style first and resolves the hint colour only without one.
 */
#include "projects/BoardAppColor.h"

#include "engine/AppBadge.h"
#include "style/BrandColor.h"

QColor boardAppColor(const QString &app, const QObject *where)
{
    if (const auto badge = AppBadge::style(app))
        return badge->color;
    return BrandColor::hint().in(where);
}
