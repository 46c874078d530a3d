/*
 * Converts planned projects to and from JSON objects, makes new ones and hashes them. fromJson and
 * toJson mirror each other key by key through the small helpers above them, and both give up on
 * the whole project at the first value that does not fit. A caller therefore gets a complete
 * record or none, not one with a field quietly lost.
 */
#include "data/PlannedProject.h"

#include "data/InternetDateTime.h"
#include "data/JsonDecode.h"
#include "platform/Clock.h"
#include "platform/EnumText.h"

#include <QHashFunctions>
#include <QUuid>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ProjectStatusInfo {

namespace {
// These texts are what the "status" key holds. Changing one makes the records already saved with
// the old text fail to decode, and a single such record makes PlannedProjectsStore treat the file
// as unusable.
constexpr EnumName<ProjectStatus> kNames[] = {{ProjectStatus::upcoming, u"upcoming"},
                                              {ProjectStatus::inProgress, u"inProgress"},
                                              {ProjectStatus::completed, u"completed"}};
}

QString rawValue(ProjectStatus status)
{
    return EnumText::text(kNames, status);
}

std::optional<ProjectStatus> fromRawValue(const QString &raw)
{
    return EnumText::value(kNames, raw);
}

} // namespace ProjectStatusInfo

namespace {

bool requiredText(const QJsonObject &o, QLatin1StringView key, QString &out)
{
    const QJsonValue v = o.value(key);
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

// Tells absent from malformed: an absent key clears `out` and succeeds, while a value that is not
// a text, or a text that does not parse, fails.
bool optionalDate(const QJsonObject &o, QLatin1StringView key, std::optional<QDateTime> &out)
{
    const QJsonValue v = o.value(key);
    if (JsonDecode::isAbsent(v)) {
        out.reset();
        return true;
    }
    if (!v.isString())
        return false;
    out = InternetDateTime::parse(v.toString());
    return out.has_value();
}

// True means that nothing went wrong, not that the key was written: an unset date succeeds and
// leaves the key out. An empty text from the formatter is the sign that the date cannot be
// written.
bool putDate(QJsonObject &o, QLatin1StringView key, const std::optional<QDateTime> &value)
{
    if (!value)
        return true;
    const QString text = InternetDateTime::format(*value);
    if (text.isEmpty())
        return false;
    o.insert(key, text);
    return true;
}

bool putNumber(QJsonObject &o, QLatin1StringView key, const std::optional<double> &value)
{
    if (!value)
        return true;
    // JSON has no infinity or NaN; Qt would store null, which reads back as an absent value.
    if (!std::isfinite(*value))
        return false;
    o.insert(key, *value);
    return true;
}

// Cannot fail, so it returns nothing. A text that is set but empty is still written, unlike an
// unset one.
void putText(QJsonObject &o, QLatin1StringView key, const std::optional<QString> &value)
{
    if (value)
        o.insert(key, *value);
}

} // namespace

// QUuid prints its hex digits in lower case, hence the toUpper. PlannedProjectsStore compares ids
// as case-sensitive text, so the same UUID in another case would count as a different project.
QString PlannedProject::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The sortIndex stays 0 and the status upcoming; PlannedProjectsStore::upsert works out the real
// sortIndex when it appends the project.
PlannedProject PlannedProject::makeNew()
{
    PlannedProject p;
    p.id = newId();
    p.createdAt = Clock::now();
    return p;
}

std::optional<PlannedProject> PlannedProject::fromJson(const QJsonObject &o)
{
    PlannedProject p;
    QString status;
    if (!requiredText(o, "id"_L1, p.id) || !requiredText(o, "name"_L1, p.name)
        || !requiredText(o, "status"_L1, status))
        return std::nullopt;
    const auto parsedStatus = ProjectStatusInfo::fromRawValue(status);
    if (!parsedStatus)
        return std::nullopt;
    p.status = *parsedStatus;

    const QJsonValue sortIndex = o.value("sortIndex"_L1);
    // Required, unlike price or estimatedHours: a record without a whole number here is rejected,
    // not given 0.
    const auto index = JsonDecode::wholeNumber(sortIndex);
    if (!index)
        return std::nullopt;
    p.sortIndex = *index;

    const QJsonValue created = o.value("createdAt"_L1);
    // A missing key, a null or a number takes the none branch, so it is rejected just like a text
    // that does not parse.
    const auto createdAt = created.isString() ? InternetDateTime::parse(created.toString()) : std::nullopt;
    if (!createdAt)
        return std::nullopt;
    p.createdAt = *createdAt;

    // The chain stops at the first failure; the half-filled project is then thrown away.
    if (!JsonDecode::text(o, "clientName"_L1, p.clientName) || !JsonDecode::text(o, "notes"_L1, p.notes)
        || !JsonDecode::number(o, "price"_L1, p.price)
        || !JsonDecode::number(o, "estimatedHours"_L1, p.estimatedHours)
        || !optionalDate(o, "startDate"_L1, p.startDate) || !optionalDate(o, "targetDate"_L1, p.targetDate)
        || !optionalDate(o, "completedDate"_L1, p.completedDate)
        || !optionalDate(o, "invoicedAt"_L1, p.invoicedAt))
        return std::nullopt;
    return p;
}

std::optional<QJsonObject> PlannedProject::toJson() const
{
    QJsonObject o;
    o.insert("id"_L1, id);
    o.insert("name"_L1, name);
    o.insert("status"_L1, ProjectStatusInfo::rawValue(status));
    o.insert("sortIndex"_L1, sortIndex);
    putText(o, "clientName"_L1, clientName);
    putText(o, "notes"_L1, notes);
    // Every project needs its creation time, so an empty text here fails the record instead of
    // leaving the key out.
    const QString created = InternetDateTime::format(createdAt);
    if (created.isEmpty())
        return std::nullopt;
    o.insert("createdAt"_L1, created);
    // One value that cannot be written drops the whole object, so the caller learns of it instead
    // of saving a project without its date or price.
    if (!putDate(o, "startDate"_L1, startDate) || !putDate(o, "targetDate"_L1, targetDate)
        || !putDate(o, "completedDate"_L1, completedDate) || !putDate(o, "invoicedAt"_L1, invoicedAt)
        || !putNumber(o, "price"_L1, price) || !putNumber(o, "estimatedHours"_L1, estimatedHours))
        return std::nullopt;
    return o;
}

size_t qHash(const PlannedProject &p, size_t seed)
{
    const auto date = [](const std::optional<QDateTime> &d) { return d ? d->toMSecsSinceEpoch() : qint64(-1); };
    const auto number = [](const std::optional<double> &d) { return d ? *d : -1.0; };
    return qHashMulti(seed, p.id, p.name, p.clientName.value_or(QString()), int(p.status), date(p.startDate),
                      date(p.targetDate), date(p.completedDate), date(p.invoicedAt), number(p.price),
                      number(p.estimatedHours), p.notes.value_or(QString()), p.sortIndex,
                      p.createdAt.toMSecsSinceEpoch());
}
