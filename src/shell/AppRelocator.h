#pragma once

#include <QString>

// What moving the program needs of the desktop; tests put a fake in its place.
class RelocationHost
{
public:
    virtual ~RelocationHost() = default;

    // The AppImage file the program runs from; empty when it is not an AppImage.
    virtual QString runningImagePath() const = 0;
    virtual QString homeDir() const = 0;
    // Brings the program forward and asks; true for the default button.
    virtual bool confirmMove(const QString &message, const QString &informative, const QString &moveButton,
                             const QString &cancelButton) = 0;
    virtual void showFailure(const QString &message, const QString &informative) = 0;
    virtual void relaunch(const QString &program, const QStringList &arguments) = 0;
    virtual void terminate() = 0;
};

// Offers, at each launch of an AppImage from outside ~/Applications, to put a copy
// there, start the copy once this process has gone, and quit. Nothing is remembered
// between launches.
namespace AppRelocator {

inline const QString kMoveMessage = QStringLiteral("Move Hourloom to Applications?");
inline const QString kMoveButton = QStringLiteral("Move to Applications");
inline const QString kNotNowButton = QStringLiteral("Not Now");
inline const QString kFailMessage = QStringLiteral("Couldn't move automatically");
inline const QString kFailInformative =
    QStringLiteral("Please drag Hourloom into your Applications folder yourself, then open it from there.");

QString friendlyLocation(const QString &path);
QString moveInformativeText(const QString &path);
QString destinationPath(const QString &homeDir);

// True when the copy is in place and this process is quitting: the caller stops
// its launch sequence. False in every other case, failures included.
bool offerToMoveToApplicationsIfNeeded(RelocationHost &host);
bool offerToMoveToApplicationsIfNeeded();

bool moveToApplications(const QString &from, RelocationHost &host);

// The relaunch: a fixed script that waits for `pid` to end, then starts the copy.
// Both values travel as the shell's positional arguments, never inside the script.
QStringList relaunchArguments(qint64 pid, const QString &destination);

}
