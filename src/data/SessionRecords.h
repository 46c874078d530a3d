#pragma once

#include "data/StartedTimestamp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QJsonObject;

// The session log "sessions.json" as every reader sees it. Writers never go through
// these records: edits work on generic JSON so that unknown keys survive.
inline constexpr QLatin1StringView kSessionsFileName{"sessions.json"};

struct SessionSegment
{
    std::optional<QString> app;
    std::optional<QString> project;
    std::optional<qint64> duration;
    std::optional<StartedTimestamp> started;

    bool operator==(const SessionSegment &) const = default;
};

struct LogRow
{
    std::optional<QString> date;    // "yyyy-MM-dd", local day
    std::optional<QString> project; // the session name
    std::optional<QString> app;
    std::optional<qint64> duration; // whole seconds
    std::optional<bool> manual;
    std::optional<bool> billed;
    std::optional<StartedTimestamp> started;
    std::optional<bool> major;
    std::optional<QList<SessionSegment>> segments;

    bool operator==(const LogRow &) const = default;
};

struct SessionsFile
{
    QList<LogRow> sessions;
    std::optional<QStringList> completed_projects;

    // All or nothing: one field of the wrong type anywhere gives none.
    static std::optional<SessionsFile> decode(const QByteArray &bytes);
    // The data folder's log; no file, unreadable bytes or a failed decode give the empty log.
    static SessionsFile load();
};

namespace SessionRecords {
// Decodes one row object; none when a present key has the wrong type.
std::optional<LogRow> decodeRow(const QJsonObject &object);
// How "started" reads: number, text, or any other non-null value as Unix time 0.
std::optional<StartedTimestamp> decodeStarted(const QJsonValue &value);
}
