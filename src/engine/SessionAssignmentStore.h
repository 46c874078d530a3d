#pragma once

#include "engine/ProjectAssignment.h"

inline constexpr QLatin1StringView kSessionAssignmentsFileName{"v2_session_assignments.json"};

// "v2_session_assignments.json": the user's manual corrections, one object from a
// session's match key to a planned project id or the unassigned marker.
namespace SessionAssignmentStore {

// No file, unreadable bytes or anything but an object of strings give the empty map.
ProjectAssignment::Corrections loadAll();

// Writes the whole map. False when it was not written, and also when the file exists
// but cannot be read: the map would have been built without the stored corrections.
bool saveAll(const ProjectAssignment::Corrections &corrections);

} // namespace SessionAssignmentStore
