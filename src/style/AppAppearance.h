#pragma once

#include "data/AppTheme.h"
#include "platform/Appearance.h"

#include <QObject>
#include <optional>

class SystemColorScheme;

// The appearance the program draws in: forced light or dark by the theme, or the
// desktop's own choice, followed live. Adaptive colours ask `at(where)` each time
// they are drawn; a widget subtree can carry an appearance of its own. The
// program-wide value is published on the application object, so drawing code
// needs no handle on the instance that decides it.
class AppAppearance : public QObject
{
    Q_OBJECT
public:
    explicit AppAppearance(SystemColorScheme &scheme, QObject *parent = nullptr);

    // nullopt follows the desktop.
    void setForced(std::optional<Appearance> forced);
    std::optional<Appearance> forced() const { return m_forced; }
    // The user's theme: "system" follows the desktop, the others force their scheme.
    void followTheme(AppTheme theme);

    // The program-wide appearance.
    Appearance effective() const;

    // The appearance in force where `where` draws: the nearest object up its
    // parent chain that carries one of its own, else the program-wide one (light
    // before any has been decided). A name other than "dark" or "light" there
    // draws light.
    static Appearance at(const QObject *where);

    // Gives `subtree` (and everything inside it) an appearance of its own; nullopt
    // takes it back. The caller repaints the subtree.
    static void setOverride(QObject *subtree, std::optional<Appearance> appearance);
    static constexpr const char *kOverrideProperty = "hourloomAppearance";

Q_SIGNALS:
    // The program-wide appearance changed; the application palette already has.
    void changed(Appearance appearance);

private:
    void followSystemScheme();
    void update();

    SystemColorScheme &m_scheme;
    bool m_following = false;
    std::optional<Appearance> m_forced;
    std::optional<Appearance> m_applied;
};
