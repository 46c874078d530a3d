#pragma once

#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <optional>

inline constexpr QLatin1StringView kSessionAssignmentsFileName{"v2_session_assignments.json"};

// "v2_session_assignments.json": the user's manual corrections, one object from a
// session's match key to a planned project id or the unassigned marker.
namespace SessionAssignmentStore {

// Match key → planned project id or the unassigned marker.
using Corrections = QHash<QString, QString>;

// No file, unreadable bytes or anything but an object of strings give the empty map.
Corrections loadAll();

// For edits: the empty map when there is no file, none when the file exists but
// cannot be used (an edit must then leave it alone).
std::optional<Corrections> read();

// Writes the whole map. False when it was not written, and also when the file exists
// but cannot be read: the map would have been built without the stored corrections.
bool saveAll(const Corrections &corrections);

} // namespace SessionAssignmentStore
