/*
 * Loads and saves the idle settings and tells the tracker about a change. Loading judges the two
 * values separately, so a bad threshold does not cost the user a good switch, while a file that is
 * not a usable JSON object gives both defaults. Saving writes first and signals only once that has
 * succeeded, so that the tracker is not sent to read settings that were not stored.
 */
#include "data/IdleSettingsStore.h"

#include "data/JsonFile.h"
#include "data/SignalFiles.h"

#include <QJsonObject>
#include <cmath>

namespace IdleSettingsStore {

namespace {
const QString enabledKey = QStringLiteral("enabled");
const QString thresholdKey = QStringLiteral("threshold_minutes");
constexpr qint64 defaultThreshold = 15;

bool readEnabled(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // Only exactly 0 and 1 count as a switch. Other numbers, such as 2 or 0.5, fall through to the
    // default, which is on.
    if (value.isDouble() && (value.toDouble() == 0.0 || value.toDouble() == 1.0))
        return value.toDouble() == 1.0;
    return true;
}

// ASCII digits with one optional sign, nothing else, within 64 bits.
std::optional<qint64> integerText(const QString &text)
{
    const qsizetype digitsFrom = (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) ? 1 : 0;
    // Stops both an empty text and a lone sign.
    if (text.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    // Digits alone can still overflow, and ok tells: "9223372036854775808" is one past the largest
    // qint64 and gives none.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

qint64 readThreshold(const QJsonValue &value)
{
    if (value.isString())
        return integerText(value.toString()).value_or(defaultThreshold);
    if (!value.isDouble())
        return defaultThreshold;
    // Cuts toward zero, so a stored 7.9 is read as 7.
    const double truncated = std::trunc(value.toDouble());
    // A finite number beyond 64 bits has no integer to give: keep the default.
    if (truncated < -9.2233720368547758e18 || truncated >= 9.2233720368547758e18)
        return defaultThreshold;
    return qint64(truncated);
}
}

IdleSettings load()
{
    const JsonFile::Read current = JsonFile::read(fileName, JsonFile::TopLevel::Object);
    if (current.state != JsonFile::State::Good)
        return {};
    const QJsonObject object = current.value.toObject();
    return {readEnabled(object.value(enabledKey)), readThreshold(object.value(thresholdKey))};
}

bool save(const IdleSettings &settings)
{
    const QJsonObject object{{enabledKey, settings.enabled},
                             {thresholdKey, QJsonValue(settings.thresholdMinutes)}};
    if (!JsonFile::write(fileName, object))
        return false;
    fireDaemonSignal();
    return true;
}

void fireDaemonSignal()
{
    SignalFiles::send(SignalFiles::idleSettingsChanged);
}

} // namespace IdleSettingsStore
