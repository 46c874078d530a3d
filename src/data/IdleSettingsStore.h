#pragma once

#include <QString>
#include <QtGlobal>

// The idle-detection settings the tracker reads from "idle_settings.json".
struct IdleSettings
{
    bool enabled = true;
    qint64 thresholdMinutes = 15;

    bool operator==(const IdleSettings &) const = default;
};

namespace IdleSettingsStore {

inline const QString fileName = QStringLiteral("idle_settings.json");

// Tolerant: older writers stored the threshold as a fraction or a text and the switch
// as 0/1. Anything unreadable gives the defaults.
IdleSettings load();
// Writes exactly the two keys (anything else in the file is dropped), then tells the
// tracker to re-read. False, and no signal, when the file was not written.
bool save(const IdleSettings &settings);
void fireDaemonSignal();

} // namespace IdleSettingsStore
