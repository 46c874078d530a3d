#pragma once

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

// Rows newly flagged billed.
int markLogsBilled(const QSet<QString> &forNLESessionNames);
// Rows whose "billed" was true and is now false.
int markLogsUnbilled(const QSet<QString> &forNLESessionNames);
// Rows removed.
int deleteAllLogs(const QSet<QString> &forNLESessionNames);
// Removes every row whose "project" passes `match`: its text, or none when the row
// has no "project" text. Rows removed.
int deleteLogs(const std::function<bool(const std::optional<QString> &project)> &match);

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

} // namespace SessionsStore
