/*
 * Turns the bytes of the session log into typed records, from the top-level object down through
 * rows to their segments. Each level returns none as soon as a part below it fails, so one bad
 * value stops the whole decode, and load() then hands out an empty log. A missing key only leaves
 * its field without a value, which keeps "not there" apart from false, 0 or an empty list.
 * "started" is the exception: an odd value there becomes a time instead of a failure.
 */
#include "data/SessionRecords.h"

#include "data/AppDataPaths.h"
#include "data/JsonDecode.h"
#include "data/JsonFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace SessionRecords {

std::optional<StartedTimestamp> decodeStarted(const QJsonValue &value)
{
    if (JsonDecode::isAbsent(value))
        return std::nullopt;
    if (value.isDouble())
        return StartedTimestamp::timestamp(value.toDouble());
    if (value.isString())
        return StartedTimestamp::iso(value.toString());
    // Reached by a boolean, a list or an object: the row stays usable with its start in 1970
    // instead of making the whole log fail.
    return StartedTimestamp::timestamp(0);
}

namespace {
// Fills the keys that rows and segments share. On false some fields may already be set, so both
// callers drop their half-filled record.
bool decodeCommon(const QJsonObject &o, std::optional<QString> &app, std::optional<QString> &project,
                  std::optional<qint64> &duration, std::optional<StartedTimestamp> &started)
{
    if (!JsonDecode::text(o, "app"_L1, app) || !JsonDecode::text(o, "project"_L1, project)
        || !JsonDecode::wholeNumber(o, "duration"_L1, duration))
        return false;
    started = decodeStarted(o.value("started"_L1));
    return true;
}

std::optional<SessionSegment> decodeSegment(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    SessionSegment s;
    if (!decodeCommon(value.toObject(), s.app, s.project, s.duration, s.started))
        return std::nullopt;
    return s;
}
}

std::optional<LogRow> decodeRow(const QJsonObject &o)
{
    LogRow row;
    if (!decodeCommon(o, row.app, row.project, row.duration, row.started))
        return std::nullopt;
    if (!JsonDecode::text(o, "date"_L1, row.date) || !JsonDecode::boolean(o, "manual"_L1, row.manual)
        || !JsonDecode::boolean(o, "billed"_L1, row.billed) || !JsonDecode::boolean(o, "major"_L1, row.major))
        return std::nullopt;
    const QJsonValue segments = o.value("segments"_L1);
    // Without the key `segments` holds no value, while a present but empty list gives a list of
    // size 0; comparing two rows tells these apart.
    if (!JsonDecode::isAbsent(segments)) {
        if (!segments.isArray())
            return std::nullopt;
        QList<SessionSegment> list;
        const QJsonArray array = segments.toArray();
        list.reserve(array.size());
        for (const QJsonValue &v : array) {
            auto segment = decodeSegment(v);
            if (!segment)
                return std::nullopt;
            list.append(*segment);
        }
        row.segments = std::move(list);
    }
    return row;
}

} // namespace SessionRecords

std::optional<SessionsFile> SessionsFile::decode(const QByteArray &bytes)
{
    const JsonFile::Read read = JsonFile::parse(bytes, JsonFile::TopLevel::Object);
    if (read.state != JsonFile::State::Good)
        return std::nullopt;
    const QJsonObject top = read.value.toObject();
    SessionsFile file;

    const QJsonValue sessions = top.value("sessions"_L1);
    // An object without "sessions" still decodes, to a log with no rows; a present value must be a
    // list made up of objects only.
    if (!JsonDecode::isAbsent(sessions)) {
        if (!sessions.isArray())
            return std::nullopt;
        const QJsonArray rows = sessions.toArray();
        file.sessions.reserve(rows.size());
        for (const QJsonValue &v : rows) {
            if (!v.isObject())
                return std::nullopt;
            auto row = SessionRecords::decodeRow(v.toObject());
            if (!row)
                return std::nullopt;
            file.sessions.append(std::move(*row));
        }
    }

    const QJsonValue completed = top.value("completed_projects"_L1);
    if (!JsonDecode::isAbsent(completed)) {
        if (!completed.isArray())
            return std::nullopt;
        QStringList names;
        for (const QJsonValue &v : completed.toArray()) {
            if (!v.isString())
                return std::nullopt;
            names.append(v.toString());
        }
        file.completed_projects = std::move(names);
    }
    return file;
}

// An empty result does not prove that the log is empty, since a failed read or decode looks the
// same to the caller.
SessionsFile SessionsFile::load()
{
    const RegularFile::Read file = RegularFile::read(AppDataPaths::filePath(kSessionsFileName),
                                                     RegularFile::kLogMaxBytes);
    if (file.state != RegularFile::State::Good)
        return {};
    return decode(file.bytes).value_or(SessionsFile{});
}
