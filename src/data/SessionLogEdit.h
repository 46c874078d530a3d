#pragma once

#include "platform/AtomicFile.h"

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

// What an edit did. Callers that write other files with the log decide from it, so
// "nothing to change" and "could not write" never look alike.
struct Result
{
    enum class Status {
        written,
        nothingToDo,  // the edit found nothing to change, or the log is missing
        unusable,     // the log exists but cannot be used: never written over
        keptChanging, // the log changed under every attempt and does not hold the change
        writeFailed,  // the system refused the write: `failure` says why
    };
    Status status = Status::nothingToDo;
    int count = 0; // the edit's count once it is on disk
    std::optional<AtomicFile::Failure> failure;

    bool written() const { return status == Status::written; }
    // Whether the edit could not be carried out (as opposed to having nothing to do).
    bool refused() const { return status != Status::written && status != Status::nothingToDo; }
};

// Without `landed`, the edit is taken to be one that finds nothing left to change
// once it is in the rows.
Result run(const Edit &edit, const Landed &landed = {});

// The edit's count once it is on disk; 0 for every other outcome of run().
int mutate(const Edit &edit, const Landed &landed = {});

// The session name of a row: its "project" text, or the empty text when "project"
// is missing or not a text.
QString sessionName(const QJsonObject &row);

} // namespace SessionLogEdit
