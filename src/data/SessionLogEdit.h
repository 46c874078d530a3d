#pragma once

#include <QJsonObject>
#include <QList>
#include <functional>

// The one read-modify-write of the session log, shared by every operation of the
// session log editor. It works on generic JSON: the rows are plain objects, and
// every row, key and top-level member the edit does not touch is written back as
// found. The tracker appends rows at any time without a lock, so the edit must be
// safe to run again: when the file changed between the read and the write, it is
// applied afresh to the new content instead of writing over the tracker's rows.
namespace SessionLogEdit {

using Rows = QList<QJsonObject>;
// Changes the rows in place and returns how many it changed; below 1 asks for no write.
using Edit = std::function<int(Rows &rows)>;

// Whether the rows `now` already hold what the edit made of `before`. Another writer
// may have read our file in the instant it was in place and carried our change into
// its own; applying the edit again would then apply it twice.
using Landed = std::function<bool(const Rows &before, const Rows &now)>;

// How often the edit is tried on fresh content before giving up.
inline constexpr int kAttempts = 8;

// The edit's count once it is on disk; 0 when there was nothing to change, the log
// is missing or cannot be used, its "sessions" member is not a list of objects, the
// write failed, or the log kept changing under every attempt and does not hold the
// change after all. Without `landed`, the edit is taken to be one that finds nothing
// left to change once it is in the rows.
int mutate(const Edit &edit, const Landed &landed = {});

// False when the log exists but an edit could not use it (see mutate); a missing log
// is usable, as an edit of it changes nothing.
bool usable();

// The session name of a row: its "project" text, or the empty text when "project"
// is missing or not a text.
QString sessionName(const QJsonObject &row);

} // namespace SessionLogEdit
