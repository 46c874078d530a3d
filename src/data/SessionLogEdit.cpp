#include "data/SessionLogEdit.h"

#include "data/AppDataPaths.h"
#include "data/ConditionalReplace.h"
#include "data/JsonDecode.h"
#include "data/JsonFile.h"
#include "data/SessionLogCategory.h"
#include "data/SessionRecords.h"

#include <QJsonArray>
#include <chrono>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace SessionLogEdit {

namespace {
// How long an edit that gave up keeps looking for its change: a few frames at most,
// and only on that rare path.
constexpr int kLooksAfterGivingUp = 6;
constexpr std::chrono::milliseconds kLookInterval{5};

// None when "sessions" holds something other than a list of objects: a change built
// on an empty list would replace whatever that value is.
std::optional<Rows> rowsOf(const QJsonObject &top)
{
    const QJsonValue sessions = top.value("sessions"_L1);
    if (JsonDecode::isAbsent(sessions))
        return Rows();
    if (!sessions.isArray())
        return std::nullopt;
    Rows rows;
    const QJsonArray array = sessions.toArray();
    rows.reserve(array.size());
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            return std::nullopt;
        rows.append(value.toObject());
    }
    return rows;
}

QJsonArray toArray(const Rows &rows)
{
    QJsonArray array;
    for (const QJsonObject &row : rows)
        array.append(row);
    return array;
}
}

QString sessionName(const QJsonObject &row)
{
    const QJsonValue project = row.value("project"_L1);
    return project.isString() ? project.toString() : QString();
}

Result run(const Edit &edit, const Landed &landed)
{
    // An edit that refuses without writing never reports an earlier write's cause.
    AtomicFile::startAction();
    using Status = Result::Status;
    const Landed isIn = landed ? landed : [&edit](const Rows &, const Rows &now) {
        Rows again = now;
        return edit(again) < 1;
    };
    const QString path = AppDataPaths::filePath(kSessionsFileName);
    // The log as read, with its rows; no rows when it is missing or cannot be used.
    struct Current
    {
        JsonFile::Read read;
        QJsonObject top;
        std::optional<Rows> rows;
    };
    const auto current = [&path] {
        Current log{JsonFile::readPath(path, JsonFile::TopLevel::Object, RegularFile::kLogMaxBytes), {}, {}};
        if (log.read.state == JsonFile::State::Good) {
            log.top = log.read.value.toObject();
            log.rows = rowsOf(log.top);
        }
        return log;
    };
    // The rows and count of the last write that was tried and did not report success.
    std::optional<std::pair<Rows, int>> tried;
    std::optional<AtomicFile::Failure> failure;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Current log = current();
        if (log.read.state == JsonFile::State::Missing)
            return Result{Status::nothingToDo, 0, std::nullopt};
        std::optional<Rows> &rows = log.rows;
        if (!rows) {
            qCWarning(lcSessionLog, "Left the session log as it is: it cannot be read, so the edit was not made");
            return Result{Status::unusable, 0, std::nullopt};
        }
        QJsonObject &top = log.top;
        if (tried && isIn(tried->first, *rows))
            return Result{Status::written, tried->second, std::nullopt};
        Rows before = *rows;
        const int count = edit(*rows);
        if (count < 1)
            return Result{Status::nothingToDo, 0, std::nullopt};
        top.insert("sessions"_L1, toArray(*rows));
        AppDataPaths::ensureSupportDir();
        const auto outcome = ConditionalReplace::replaceIfUnchanged(path, log.read.bytes, JsonFile::serialize(top));
        if (outcome == ConditionalReplace::Outcome::Replaced)
            return Result{Status::written, count, std::nullopt};
        tried.emplace(std::move(before), count);
        if (outcome == ConditionalReplace::Outcome::Failed) {
            failure = AtomicFile::lastFailure();
            if (!failure)
                failure = AtomicFile::Failure{path, 0};
            break;
        }
    }
    // Given up, yet the change may reach the log through another writer that read our
    // file in the instant it was in place: that writer's rename follows within moments.
    for (int look = 0; tried && look < kLooksAfterGivingUp; ++look) {
        if (look > 0)
            std::this_thread::sleep_for(kLookInterval);
        const Current log = current();
        if (log.rows && isIn(tried->first, *log.rows))
            return Result{Status::written, tried->second, std::nullopt};
    }
    if (failure) {
        qCWarning(lcSessionLog, "Gave up an edit of the session log: %s could not be written (errno %d)",
                  qUtf8Printable(failure->path), failure->error);
        return Result{Status::writeFailed, 0, failure};
    }
    qCWarning(lcSessionLog, "Gave up an edit of the session log after %d attempts: another writer kept changing it",
              kAttempts);
    return Result{Status::keptChanging, 0, std::nullopt};
}

int mutate(const Edit &edit, const Landed &landed)
{
    return run(edit, landed).count;
}

} // namespace SessionLogEdit
