#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The program's small per-user settings ("v2_…" keys): an INI file at
// $XDG_CONFIG_HOME/Hourloom/HourloomV2.conf. The location is looked up on every
// open so that each test's private home is honoured.
namespace UserDefaults {

QString filePath();
std::unique_ptr<QSettings> open();

}
