/*
 * Keeps the invoice defaults, the hint flag and the hourly rates in one JSON object. Reads go
 * through readAll, where an unusable file looks like an empty object. Changes go through
 * JsonFile::editObject with a callback that sets only the keys concerned. loadSnapshot and save
 * both walk the kFields table, and save alone announces the change to listeners.
 */
#include "data/PrefsStore.h"

#include "data/JsonFile.h"
#include "data/PrefsNotifications.h"

#include <QLocale>
#include <QStringView>
#include <array>
#include <cmath>

namespace PrefsStore {

namespace {

using Field = QString Snapshot::*;

// Pairs a JSON key with a pointer to the Snapshot member it fills, so loading and saving share one
// loop body each.
struct KeyedField
{
    QLatin1StringView key;
    Field field;
};

// A new Snapshot field needs a row here, or it is neither loaded nor saved. The size must match
// the rows: too small does not compile, and too large leaves entries with a null member pointer.
constexpr std::array<KeyedField, 10> kFields{{
    {QLatin1StringView("your_name"), &Snapshot::yourName},
    {QLatin1StringView("your_email"), &Snapshot::yourEmail},
    {QLatin1StringView("your_site"), &Snapshot::yourSite},
    {QLatin1StringView("your_loc"), &Snapshot::yourLoc},
    {QLatin1StringView("client_name"), &Snapshot::clientName},
    {QLatin1StringView("client_email"), &Snapshot::clientEmail},
    {QLatin1StringView("client_addr"), &Snapshot::clientAddr},
    {QLatin1StringView("due_date"), &Snapshot::dueDate},
    {QLatin1StringView("tax"), &Snapshot::tax},
    {QLatin1StringView("notes"), &Snapshot::notes},
}};

constexpr QLatin1StringView kPiHintShown{"pi_hint_shown"};
constexpr QLatin1StringView kRates{"rates"};

// A rate written by hand may be a text; only a finite decimal number counts.
std::optional<double> rateValue(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        // The C locale reads the point as the decimal mark whatever the user's own locale is, so
        // "7.5" is 7.5 everywhere.
        number = QLocale::c().toDouble(value.toString(), &ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Needed even after a successful parse, since texts such as "inf" and "nan" are accepted as
    // numbers.
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// A number typed into the file by hand (a tax of 8) reads as its shortest decimal
// text, so a save never turns it into the default; anything else but text is empty.
QString fieldText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

// The result of the edit is not passed on, so setPiHintShown and setRate do not tell their callers
// whether the value reached the disk.
void edit(const std::function<void(QJsonObject &)> &change)
{
    JsonFile::editObject(kInvoicePrefsFileName, [&](QJsonObject &object) {
        change(object);
        return true;
    });
}

} // namespace

QJsonObject readAll()
{
    const JsonFile::Read read = JsonFile::read(kInvoicePrefsFileName, JsonFile::TopLevel::Object);
    return read.state == JsonFile::State::Good ? read.value.toObject() : QJsonObject();
}

Snapshot loadSnapshot()
{
    const QJsonObject object = readAll();
    Snapshot snapshot;
    for (const KeyedField &f : kFields)
        snapshot.*f.field = fieldText(object.value(f.key));
    // The loop has replaced the struct's own defaults with empty texts wherever a key was missing,
    // so these two are put back here. A due date or tax saved as empty therefore also loads as
    // "Net 15" or "0".
    if (snapshot.dueDate.isEmpty())
        snapshot.dueDate = QStringLiteral("Net 15");
    if (snapshot.tax.isEmpty())
        snapshot.tax = QStringLiteral("0");
    return snapshot;
}

bool save(const Snapshot &snapshot, PrefsNotifications &notifications)
{
    const JsonFile::EditResult result = JsonFile::editObject(kInvoicePrefsFileName, [&](QJsonObject &object) {
        for (const KeyedField &f : kFields)
            object.insert(f.key, snapshot.*f.field);
        return true;
    });
    // Posted after the write, so a listener that re-reads the file at once finds the new values.
    notifications.postPrefsChanged();
    // Unchanged counts as success: the file already holds these values.
    return result == JsonFile::EditResult::Written || result == JsonFile::EditResult::Unchanged;
}

bool fileUnusable()
{
    return JsonFile::read(kInvoicePrefsFileName, JsonFile::TopLevel::Object).state == JsonFile::State::Unusable;
}

// False when the key is missing or the file cannot be used, and also for a number other than 1,
// such as 2.
bool loadPiHintShown()
{
    const QJsonValue value = readAll().value(kPiHintShown);
    if (value.isBool())
        return value.toBool();
    // A flag written by another tool as 0 or 1 means the same.
    return value.isDouble() && value.toDouble() == 1.0;
}

void setPiHintShown(bool shown)
{
    edit([&](QJsonObject &object) { object.insert(kPiHintShown, shown); });
}

QHash<QString, double> rates()
{
    QHash<QString, double> result;
    const QJsonObject map = readAll().value(kRates).toObject();
    for (auto it = map.begin(); it != map.end(); ++it) {
        // A bad entry is skipped without spoiling the others: 40, "55.5" and "free" give two
        // rates.
        if (const auto value = rateValue(it.value()))
            result.insert(it.key(), *value);
    }
    return result;
}

std::optional<double> rate(const QString &projectTitle)
{
    // Each missing step falls through to an undefined value, which rateValue turns into none, so
    // an unknown title is told apart from a rate of 0.
    return rateValue(readAll().value(kRates).toObject().value(projectTitle));
}

void setRate(const QString &projectTitle, double hourlyRate)
{
    if (!std::isfinite(hourlyRate))
        return; // JSON has no such number
    edit([&](QJsonObject &object) {
        // toObject returns a copy, so the changed map has to be inserted again below; the rates of
        // other titles travel along in it.
        QJsonObject map = object.value(kRates).toObject();
        map.insert(projectTitle, hourlyRate);
        object.insert(kRates, map);
    });
}

} // namespace PrefsStore
