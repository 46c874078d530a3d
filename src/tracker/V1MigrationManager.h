#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>

// Retires the first generation of the product (its own application and its
// menu-bar agent) so that the two generations never track the same work twice.
class RunningApplications;
class Trash;
class UserServiceManager;

namespace V1MigrationManager {

inline const QString kV1BundleIdentifier = QStringLiteral("com.vantle.hourloom");
inline const QString kV1AgentLabel = QStringLiteral("com.vantle.hourloom.menubar");
inline const QString kV1DesktopEntry = QStringLiteral("com.vantle.hourloom.desktop");
constexpr int kQuitGraceMs = 1500;

struct MigrationResult
{
    enum class Kind { Completed, Failed, NothingToMigrate };

    Kind kind = Kind::NothingToMigrate;
    QUrl trashedURL;  // Completed: where the Trash holds it now
    QString message;  // Failed: for the user

    static MigrationResult completed(const QUrl &url) { return {Kind::Completed, url, QString()}; }
    static MigrationResult failed(const QString &message) { return {Kind::Failed, QUrl(), message}; }
    static MigrationResult nothingToMigrate() { return {}; }
};

// The file the first generation's desktop entry starts (an AppImage or an
// installed program); empty when none is installed.
QUrl v1AppURL();
bool v1IsInstalled();

// Asks running copies to quit on the calling thread, then, off it: waits
// kQuitGraceMs, boots out the old agent and moves the application to the Trash.
// Only the file the user was shown (`offered`) is ever moved, and only while the
// entry still names it; otherwise there is nothing to migrate.
// The desktop services a retirement goes through; they outlive it.
struct Platform
{
    RunningApplications &apps;
    Trash &trash;
    UserServiceManager &services;
};
QFuture<MigrationResult> retireV1(const Platform &platform, const QUrl &offered);

} // namespace V1MigrationManager
