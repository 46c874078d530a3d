#include "style/AppAppearance.h"

#include "style/BrandPalette.h"
#include "platform/SystemColorScheme.h"

#include <QGuiApplication>
#include <QVariant>

AppAppearance &AppAppearance::shared()
{
    static AppAppearance instance;
    return instance;
}

void AppAppearance::setForced(std::optional<Appearance> forced)
{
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
    return m_forced ? *m_forced : SystemColorScheme::shared().current();
}

Appearance AppAppearance::at(const QObject *where) const
{
    for (const QObject *o = where; o; o = o->parent()) {
        const QVariant own = o->property(kOverrideProperty);
        if (own.isValid())
            return AppearanceInfo::bestMatch(own.toString());
    }
    return effective();
}

void AppAppearance::setOverride(QObject *subtree, std::optional<Appearance> appearance)
{
    if (!subtree)
        return;
    subtree->setProperty(kOverrideProperty,
                         appearance ? QVariant(AppearanceInfo::name(*appearance)) : QVariant());
}

void AppAppearance::followSystemScheme()
{
    // The desktop's scheme is watched from the first time anyone sets a theme;
    // a test that swaps the layer is followed from its next assignment on.
    SystemColorScheme &scheme = SystemColorScheme::shared();
    if (m_followed == &scheme)
        return;
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    m_followed = &scheme;
    connect(&scheme, &SystemColorScheme::changed, this, &AppAppearance::update);
    scheme.start();
}

void AppAppearance::update()
{
    const Appearance now = effective();
    const bool first = !m_applied;
    if (!first && *m_applied == now)
        return;
    m_applied = now;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setPalette(BrandPalette::make(now));
    Q_EMIT changed(now);
}
