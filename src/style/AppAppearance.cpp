/*
 * Decides between light and dark and publishes the answer. A theme or a change in the desktop's
 * scheme leads to update(), which compares the effective value with the last one applied and, if
 * it differs, sets the application property, the palette and then emits the signal. Painting code
 * reads the result through the static at(), which needs no instance.
 */
#include "style/AppAppearance.h"

#include "style/BrandPalette.h"
#include "platform/SystemColorScheme.h"

#include <QGuiApplication>
#include <QVariant>

AppAppearance::AppAppearance(SystemColorScheme &scheme, QObject *parent) : QObject(parent), m_scheme(scheme)
{
}

void AppAppearance::setForced(std::optional<Appearance> forced)
{
    // Stored before update(), which reads it through effective(). The desktop is watched under a
    // forced theme too, but a change there then alters nothing.
    m_forced = forced;
    followSystemScheme();
    update();
}

void AppAppearance::followTheme(AppTheme theme)
{
    switch (theme) {
    case AppTheme::system: setForced(std::nullopt); break;
    case AppTheme::light: setForced(Appearance::light); break;
    case AppTheme::dark: setForced(Appearance::dark); break;
    }
}

Appearance AppAppearance::effective() const
{
    return m_forced ? *m_forced : m_scheme.current();
}

Appearance AppAppearance::at(const QObject *where)
{
    for (const QObject *o = where; o; o = o->parent()) {
        // Asked at every paint of every colour, up a tree of widgets: an object without
        // properties of its own is passed without looking through its class's ones.
        if (o->dynamicPropertyNames().isEmpty())
            continue;
        const QVariant own = o->property(kOverrideProperty);
        if (own.isValid())
            return AppearanceInfo::bestMatch(own.toString());
    }
    const QCoreApplication *app = QCoreApplication::instance();
    const QVariant programWide = app ? app->property(kOverrideProperty) : QVariant();
    return programWide.isValid() ? AppearanceInfo::bestMatch(programWide.toString()) : Appearance::light;
}

void AppAppearance::setOverride(QObject *subtree, std::optional<Appearance> appearance)
{
    if (!subtree)
        return;
    // An invalid QVariant removes the dynamic property, so at() walks on to the parents again.
    subtree->setProperty(kOverrideProperty,
                         appearance ? QVariant(AppearanceInfo::name(*appearance)) : QVariant());
}

void AppAppearance::followSystemScheme()
{
    // The desktop's scheme is watched from the first time anyone sets a theme.
    if (m_following)
        return;
    m_following = true;
    connect(&m_scheme, &SystemColorScheme::changed, this, &AppAppearance::update);
    m_scheme.start();
}

void AppAppearance::update()
{
    const Appearance now = effective();
    const bool first = !m_applied;
    if (!first && *m_applied == now)
        return;
    m_applied = now;
    // The property goes first, since setting the palette and emitting the signal can both lead to
    // drawing that asks at().
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kOverrideProperty, AppearanceInfo::name(now));
    // A program with only a QCoreApplication has no palette to set.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setPalette(BrandPalette::make(now));
    Q_EMIT changed(now);
}
