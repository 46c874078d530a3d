#pragma once

#include <QString>

// The one way the program asks the running tracker for something: an empty file
// named after the request in ".signals" of the data folder. Nothing is reported;
// the next status read shows what the tracker did.
namespace SignalFiles {

inline const QString pauseTracking = QStringLiteral("pause_tracking");
inline const QString resumeTracking = QStringLiteral("resume_tracking");
inline const QString idleInclude = QStringLiteral("idle_include");
inline const QString idleDiscard = QStringLiteral("idle_discard");
inline const QString idleSettingsChanged = QStringLiteral("idle_settings_changed");

QString folder();
// Creates the folder (and the data folder) as needed and (re)writes the empty file.
// False when it could not: the folder or the name holds a link or anything but a
// regular file, which is never written through.
bool send(const QString &name);

} // namespace SignalFiles
