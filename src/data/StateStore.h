#pragma once

#include "data/Period.h"

#include <QJsonValue>
#include <QString>
#include <optional>

// "hourloom_state.json": which tab and which period the main window showed last.
// Single fields are read and written; every other key in the file is kept.
//
// A write goes to disk on a worker, after the writes asked before it: a tab click
// never waits for a synced file. Reads see the writes still on their way.
namespace StateStore {

inline const QString fileName = QStringLiteral("hourloom_state.json");
inline const QString periodKey = QStringLiteral("v2_period");
inline const QString tabKey = QStringLiteral("tab");

// The key's value, or none when the file, its object or the key is missing.
std::optional<QJsonValue> readField(const QString &key);
// The stored period when it is exactly one of the raw values, else "all".
Period loadPeriod();
// Sets one key, in the data folder of the moment of the call. The file only
// remembers a choice, so one that cannot be read is replaced by an object holding
// just this key. Failures are silent.
void writeField(const QString &key, const QJsonValue &value);
// Returns once every write asked so far is on disk (or has failed).
void waitForWrites();

} // namespace StateStore
