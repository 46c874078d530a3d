#pragma once

#include "data/SessionLogEdit.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// The only code that changes the session log "sessions.json" in place. Sessions are
// addressed by their session name, the "project" text of their rows. Every operation
// reads the whole log, edits its rows as generic JSON and replaces the file
// atomically, keeping any row the tracker appended meanwhile. A result of 0 (false)
// means the file was not written: nothing matched, the log is missing or cannot be
// used, or the write failed; the calling sheets then ask the user to try again.
namespace SessionsStore {

// Adds a hand-made row ("manual" true, no "billed") at the end. Without a start time
// the row is stamped with the current time. False, touching nothing, for a name that
// is blank after trimming (line breaks included) or a duration below 1 s; false too
// when the log is missing, cannot be used, or holds a "sessions" member that is not
// a list of rows.
bool appendLog(const QString &project, const QString &date, const QString &app, qint64 durationSeconds,
               std::optional<double> startedTimestamp);

// Rows newly flagged billed (the count), or why none could be.
SessionLogEdit::Result markLogsBilled(const QSet<QString> &forNLESessionNames);
// Rows whose "billed" was true and is now false.
SessionLogEdit::Result markLogsUnbilled(const QSet<QString> &forNLESessionNames);
// Rows removed.
int deleteAllLogs(const QSet<QString> &forNLESessionNames);

// Renames every row of `sourceName` to the trimmed target; every other key stays.
// Rows moved.
int mergeSession(const QString &sourceName, const QString &intoTargetName);

struct SplitSegment
{
    QString name;
    qint64 seconds = 0;
};

// Replaces every row of `sourceName` by one "Split" row per segment, dated
// `carryDate`, else the source's latest date, else today. The number of source rows
// removed.
int splitSessionMultiway(const QString &sourceName, const QList<SplitSegment> &segments,
                         const std::optional<QString> &carryDate = std::nullopt);

// A session as a sheet showed it when it opened: how many log rows carry its name
// and their total duration ("duration" read as every reader reads it, missing as 0).
struct SessionShape
{
    qint64 rows = 0;
    qint64 seconds = 0;
    bool operator==(const SessionShape &) const = default;
};

// An action on a session as shown. `rows` as the plain operation returns it; when the
// log no longer holds the session as shown, nothing is written, `rows` is 0 and
// `now` is the session as the log holds it (0 rows once it is gone).
struct AsShown
{
    int rows = 0;
    std::optional<SessionShape> now;
    SessionLogEdit::Result edit; // what the log edit did: why nothing was written, when nothing was
};

// The tracker keeps appending to the session being tracked: an action planned on
// the rows a sheet showed must not take rows it never showed with it.
AsShown splitSessionAsShown(const QString &sourceName, const SessionShape &shown,
                            const QList<SplitSegment> &segments);
AsShown deleteSessionAsShown(const QString &name, const SessionShape &shown);

// Which rows an action takes: given the row's "project" text, or none when the row has
// no "project" text.
using ProjectMatch = std::function<bool(const std::optional<QString> &project)>;

// A delete as shown for a grouping other than by session name (the Archive's, whose
// "Unknown" takes the rows without a project too): `shown` counts the rows `match`
// took when the confirmation opened.
AsShown deleteLogsAsShown(const ProjectMatch &match, const SessionShape &shown);

// What a confirmed delete refused because the session grew says: the session's name
// and the total it has now.
QString deleteRefusal(const QString &name, qint64 secondsNow);

} // namespace SessionsStore
