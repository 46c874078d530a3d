#pragma once

#include <QString>
#include <optional>

// Switches background tracking on and off: registers the tracker as a systemd
// user unit, registers the main program at login, clears agents of older installs
// and puts the agent's state into words. Holds no state; the service manager does.
// Everything here is called on the UI thread; each outside process is bounded by
// the process runner's timeout.
namespace CoreInstaller {

inline const QString kAgentLabel = QStringLiteral("com.vantle.hourloom.core");
QString agentUnitName(); // "com.vantle.hourloom.core.service"

// Absent on success, otherwise a message for the user.
std::optional<QString> installOrUpdate();
std::optional<QString> uninstall();
// Registers again when the agent awaits approval (or is in a state we cannot
// place); true when it did.
bool ensureRunningIfInstalled();
std::optional<QString> installationProblem(); // absent when enabled
void registerMainAppLoginItem();
bool isAgentEnabled(); // asked afresh at each call

// Where an older install left its hand-made unit of the same label.
QString legacyUnitPath();

} // namespace CoreInstaller
