#include "data/SessionsStore.h"

#include "data/DayText.h"
#include "data/DurationText.h"
#include "data/JsonDecode.h"
#include "data/SaturatingAdd.h"
#include "data/SessionLogEdit.h"
#include "platform/Clock.h"

#include <QJsonObject>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;
using SessionLogEdit::Rows;
using SessionLogEdit::sessionName;

namespace SessionsStore {

namespace {
QString todayString()
{
    return DayText::format(Clock::now().date());
}

bool inSet(const QJsonObject &row, const QSet<QString> &names)
{
    return names.contains(sessionName(row));
}

bool isBilled(const QJsonObject &row)
{
    const QJsonValue billed = row.value("billed"_L1);
    return billed.isBool() && billed.toBool();
}

// Sets "billed" on every row of the named sessions whose flag is not already `billed`.
SessionLogEdit::Result flagRows(const QSet<QString> &names, bool billed)
{
    if (names.isEmpty())
        return {};
    return SessionLogEdit::run([&](Rows &rows) {
        int count = 0;
        for (QJsonObject &row : rows) {
            // Unflagging touches only rows flagged true: a missing flag stays missing.
            if (!inSet(row, names) || isBilled(row) == billed)
                continue;
            row.insert("billed"_L1, billed);
            ++count;
        }
        return count;
    });
}

// The date the rows of a split carry: the given one, else the source's latest
// non-empty date text, else today.
QString splitDate(const Rows &rows, const QString &sourceName, const std::optional<QString> &carryDate)
{
    if (carryDate)
        return *carryDate;
    QStringList dates;
    for (const QJsonObject &row : rows) {
        const QJsonValue date = row.value("date"_L1);
        if (sessionName(row) == sourceName && date.isString() && !date.toString().isEmpty())
            dates.append(date.toString());
    }
    if (dates.isEmpty())
        return todayString();
    return *std::max_element(dates.cbegin(), dates.cend());
}

// Which rows a guarded action takes.
using RowMatch = std::function<bool(const QJsonObject &row)>;

std::optional<QString> projectOf(const QJsonObject &row)
{
    const QJsonValue project = row.value("project"_L1);
    return project.isString() ? std::optional(project.toString()) : std::nullopt;
}

RowMatch named(const QString &name)
{
    return [name](const QJsonObject &row) { return sessionName(row) == name; };
}

RowMatch matching(const ProjectMatch &match)
{
    return [match](const QJsonObject &row) { return match(projectOf(row)); };
}

SessionShape shapeOf(const Rows &rows, const RowMatch &takes)
{
    SessionShape shape;
    for (const QJsonObject &row : rows) {
        if (!takes(row))
            continue;
        shape.rows += 1;
        shape.seconds = addSaturating(shape.seconds, JsonDecode::wholeNumber(row.value("duration"_L1)).value_or(0));
    }
    return shape;
}

// Runs `edit` only while the session still looks as shown; a look that differs is
// kept in `result.now` (each try on fresh content starts from none).
SessionLogEdit::Edit guarded(const RowMatch &takes, const SessionShape &shown, AsShown &result,
                             const SessionLogEdit::Edit &edit)
{
    return [takes, &shown, &result, edit](Rows &rows) {
        const SessionShape now = shapeOf(rows, takes);
        if (now == shown) {
            result.now.reset();
            return edit(rows);
        }
        result.now = now;
        return 0;
    };
}

AsShown settle(AsShown result, const SessionLogEdit::Result &edit)
{
    const int rows = edit.count;
    result.edit = edit;
    result.rows = rows;
    if (rows > 0)
        result.now.reset();
    return result;
}

bool validSplit(const QString &sourceName, const QList<SplitSegment> &segments)
{
    if (segments.size() < 2 || sourceName.isEmpty())
        return false;
    QSet<QString> seen;
    for (const SplitSegment &segment : segments) {
        const QString name = segment.name.trimmed();
        if (name.isEmpty() || segment.seconds < 1 || seen.contains(name))
            return false;
        seen.insert(name);
    }
    return true;
}
}

bool appendLog(const QString &project, const QString &date, const QString &app, qint64 durationSeconds,
               std::optional<double> startedTimestamp)
{
    // A blank name or an empty duration would add a row no screen can show or sum.
    if (project.trimmed().isEmpty() || durationSeconds < 1)
        return false;
    const QJsonObject row{{"project"_L1, project},
                          {"date"_L1, date},
                          {"app"_L1, app},
                          {"duration"_L1, durationSeconds},
                          {"started"_L1, startedTimestamp.value_or(Clock::nowSeconds())},
                          {"manual"_L1, true}};
    // Landed when the log holds one more copy of the row than the rows it was added to.
    const auto copies = [&row](const Rows &rows) { return rows.count(row); };
    return SessionLogEdit::mutate(
               [&](Rows &rows) {
                   rows.append(row);
                   return 1;
               },
               [&](const Rows &before, const Rows &now) { return copies(now) > copies(before); })
        == 1;
}

SessionLogEdit::Result markLogsBilled(const QSet<QString> &forNLESessionNames)
{
    return flagRows(forNLESessionNames, true);
}

SessionLogEdit::Result markLogsUnbilled(const QSet<QString> &forNLESessionNames)
{
    return flagRows(forNLESessionNames, false);
}

int deleteAllLogs(const QSet<QString> &forNLESessionNames)
{
    if (forNLESessionNames.isEmpty())
        return 0;
    return SessionLogEdit::mutate([&](Rows &rows) {
        return int(rows.removeIf([&](const QJsonObject &row) { return inSet(row, forNLESessionNames); }));
    });
}

int mergeSession(const QString &sourceName, const QString &intoTargetName)
{
    const QString target = intoTargetName.trimmed();
    if (sourceName.isEmpty() || target.isEmpty() || target == sourceName)
        return 0;
    return SessionLogEdit::mutate([&](Rows &rows) {
        int count = 0;
        for (QJsonObject &row : rows) {
            if (sessionName(row) != sourceName)
                continue;
            row.insert("project"_L1, target);
            ++count;
        }
        return count;
    });
}

namespace {
// One split, with the start time its rows carry fixed once for the whole call, so
// that an edit applied again gives the same rows.
struct Split
{
    const QString &sourceName;
    const QList<SplitSegment> &segments;
    const std::optional<QString> &carryDate;
    double now = Clock::nowSeconds();

    int operator()(Rows &rows) const
    {
        const QString date = splitDate(rows, sourceName, carryDate);
        const int removed = int(rows.removeIf([&](const QJsonObject &row) { return sessionName(row) == sourceName; }));
        if (removed == 0)
            return 0;
        for (qsizetype i = 0; i < segments.size(); ++i) {
            rows.append(QJsonObject{{"project"_L1, segments.at(i).name.trimmed()},
                                    {"date"_L1, date},
                                    {"app"_L1, "Split"_L1},
                                    {"duration"_L1, segments.at(i).seconds},
                                    {"started"_L1, now + double(i)},
                                    {"manual"_L1, true}});
        }
        return removed;
    }

    // Landed when the first new row is there: its start is this call's own. (A segment
    // may keep the source's name, so the source's absence proves nothing.)
    bool landed(const Rows &, const Rows &after) const
    {
        return std::any_of(after.cbegin(), after.cend(), [&](const QJsonObject &row) {
            return sessionName(row) == segments.first().name.trimmed() && row.value("app"_L1) == "Split"_L1
                && row.value("started"_L1) == QJsonValue(now);
        });
    }
};

// Landed when no row the edit took is left: the rows are matched whole, so rows
// taken the same way but added since (the tracker's) do not hide a removal.
bool removedFrom(const Rows &before, const Rows &now, const RowMatch &takes)
{
    QList<QJsonObject> gone;
    for (const QJsonObject &row : before) {
        if (takes(row))
            gone.append(row);
    }
    for (const QJsonObject &row : now) {
        if (takes(row) && gone.contains(row))
            return false;
    }
    return true;
}

AsShown deleteRowsAsShown(const RowMatch &takes, const SessionShape &shown)
{
    AsShown result;
    const SessionLogEdit::Result edit = SessionLogEdit::run(
        guarded(takes, shown, result, [&](Rows &rows) { return int(rows.removeIf(takes)); }),
        [&](const Rows &before, const Rows &now) { return removedFrom(before, now, takes); });
    return settle(result, edit);
}
} // namespace

int splitSessionMultiway(const QString &sourceName, const QList<SplitSegment> &segments,
                         const std::optional<QString> &carryDate)
{
    if (!validSplit(sourceName, segments))
        return 0;
    const Split split{sourceName, segments, carryDate};
    return SessionLogEdit::mutate(std::cref(split), [&](const Rows &before, const Rows &after) {
        return split.landed(before, after);
    });
}

AsShown splitSessionAsShown(const QString &sourceName, const SessionShape &shown, const QList<SplitSegment> &segments)
{
    if (!validSplit(sourceName, segments))
        return {};
    const std::optional<QString> noCarry;
    const Split split{sourceName, segments, noCarry};
    AsShown result;
    const SessionLogEdit::Result rows = SessionLogEdit::run(guarded(named(sourceName), shown, result, std::cref(split)),
                                            [&](const Rows &before, const Rows &after) {
                                                return split.landed(before, after);
                                            });
    return settle(result, rows);
}

AsShown deleteSessionAsShown(const QString &name, const SessionShape &shown)
{
    return deleteRowsAsShown(named(name), shown);
}

AsShown deleteLogsAsShown(const ProjectMatch &match, const SessionShape &shown)
{
    return deleteRowsAsShown(matching(match), shown);
}

QString deleteRefusal(const QString &name, qint64 secondsNow)
{
    return u"\u201C"_s + name + u"\u201D changed while the confirmation was open and is now "_s + formatHM(secondsNow)
        + u". Nothing was deleted."_s;
}

} // namespace SessionsStore
