#pragma once

#include <QString>

class UserServiceManager;

// Agents that older installs wrote by hand as user units in
// $XDG_CONFIG_HOME/systemd/user/<label>.service.
namespace LegacyAgent {

QString unitName(const QString &label);
QString unitPath(const QString &label); // empty without a configuration folder
bool exists(const QString &label);

// Stops and disables the unit, removes its file and reloads the manager. Every
// step is attempted whatever the one before it did; failures are ignored.
void bootout(UserServiceManager &services, const QString &label);

} // namespace LegacyAgent
