#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

// The program's small per-user settings ("v2_…" keys): an INI file at
// $XDG_CONFIG_HOME/Hourloom/HourloomV2.conf. The location is looked up on every
// open so that each test's private home is honoured.
//
// Something other than a regular file of sensible size at that name (a FIFO would
// block the first read forever, a device or a huge file is no settings file), or a
// file whose content is no INI text, is never used: the settings then start from
// their defaults in a private file that lives as long as the process, and the
// unusable one is left exactly as it is.
//
// A usable file is written whole through AtomicFile when the QSettings object is
// destroyed, so a full disk leaves it as it was (the failure is logged once).
namespace UserDefaults {

QString filePath();
std::unique_ptr<QSettings> open();

// Something is at the settings file's name that cannot be used. Then this is no first
// launch, whatever the defaults say: what is done once per user (the welcome, the
// login item, reminders, offers) was done by the run that wrote that file.
bool fileUnusable();

// Removes the private folders of earlier runs that were killed before they could
// remove them; the paths removed.
QStringList sweepPrivateFolders();

}
