#include "data/StateStore.h"

#include "data/JsonFile.h"
#include "platform/AtomicFile.h"

#include <atomic>
#include <cstring>

namespace StateStore {

namespace {
QJsonObject storedObject()
{
    const JsonFile::Read current = JsonFile::read(fileName, JsonFile::TopLevel::Object);
    return current.state == JsonFile::State::Good ? current.value.toObject() : QJsonObject();
}
}

std::optional<QJsonValue> readField(const QString &key)
{
    const QJsonObject object = storedObject();
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return std::nullopt;
    return it.value();
}

Period loadPeriod()
{
    const auto value = readField(periodKey);
    if (!value || !value->isString())
        return Period::all;
    return PeriodInfo::fromRawValue(value->toString()).value_or(Period::all);
}

void writeField(const QString &key, const QJsonValue &value)
{
    QJsonObject object = storedObject();
    object.insert(key, value);
    // Remembered in the background: a failed write is logged once per spell of
    // failures, and the next change simply tries again.
    static std::atomic<bool> failureSaid{false};
    if (JsonFile::write(fileName, object)) {
        failureSaid = false;
        return;
    }
    if (!failureSaid.exchange(true)) {
        const auto failure = AtomicFile::lastFailure();
        qWarning("Couldn't save %s (%s); the window's tab and period are not remembered", qUtf8Printable(fileName),
                 failure && failure->error ? std::strerror(failure->error) : "unknown cause");
    }
}

} // namespace StateStore
