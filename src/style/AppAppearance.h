#pragma once

#include "data/AppTheme.h"
#include "platform/Appearance.h"

#include <QObject>
#include <QPointer>
#include <optional>

class SystemColorScheme;

// The appearance the program draws in: forced light or dark by the theme, or the
// desktop's own choice, followed live. Adaptive colours ask `at(where)` each time
// they are drawn; a widget subtree can carry an appearance of its own.
class AppAppearance : public QObject
{
    Q_OBJECT
public:
    static AppAppearance &shared();

    // nullopt follows the desktop.
    void setForced(std::optional<Appearance> forced);
    std::optional<Appearance> forced() const { return m_forced; }
    // The user's theme: "system" follows the desktop, the others force their scheme.
    void followTheme(AppTheme theme);

    // The program-wide appearance.
    Appearance effective() const;

    // The appearance in force where `where` draws: the nearest object up its
    // parent chain that carries one of its own, else the program-wide one. A
    // name other than "dark" or "light" there draws light.
    Appearance at(const QObject *where) const;

    // Gives `subtree` (and everything inside it) an appearance of its own; nullopt
    // takes it back. The caller repaints the subtree.
    static void setOverride(QObject *subtree, std::optional<Appearance> appearance);
    static constexpr const char *kOverrideProperty = "hourloomAppearance";

Q_SIGNALS:
    // The program-wide appearance changed; the application palette already has.
    void changed(Appearance appearance);

private:
    AppAppearance() = default;
    void followSystemScheme();
    void update();

    std::optional<Appearance> m_forced;
    std::optional<Appearance> m_applied;
    QPointer<SystemColorScheme> m_followed;
};
