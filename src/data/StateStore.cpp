#include "data/StateStore.h"

#include "data/JsonFile.h"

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
    JsonFile::write(fileName, object);
}

} // namespace StateStore
