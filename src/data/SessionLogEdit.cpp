#include "data/SessionLogEdit.h"

#include "data/AppDataPaths.h"
#include "data/ConditionalReplace.h"
#include "data/JsonDecode.h"
#include "data/JsonFile.h"
#include "data/SessionRecords.h"

#include <QJsonArray>
#include <optional>

using namespace Qt::StringLiterals;

namespace SessionLogEdit {

namespace {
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

int mutate(const Edit &edit)
{
    const QString path = AppDataPaths::filePath(kSessionsFileName);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const JsonFile::Read log = JsonFile::readPath(path, JsonFile::TopLevel::Object);
        if (log.state != JsonFile::State::Good)
            return 0;
        QJsonObject top = log.value.toObject();
        std::optional<Rows> rows = rowsOf(top);
        if (!rows)
            return 0;
        const int count = edit(*rows);
        if (count < 1)
            return 0;
        top.insert("sessions"_L1, toArray(*rows));
        AppDataPaths::ensureSupportDir();
        switch (ConditionalReplace::replaceIfUnchanged(path, log.bytes, JsonFile::serialize(top))) {
        case ConditionalReplace::Outcome::Replaced:
            return count;
        case ConditionalReplace::Outcome::Failed:
            return 0;
        case ConditionalReplace::Outcome::Changed:
            break;
        }
    }
    return 0;
}

} // namespace SessionLogEdit
