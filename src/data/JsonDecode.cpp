/*
 * Reads single JSON members into optional fields and gives two answers: the returned bool says
 * whether the record may still decode, the optional whether there was a value. The readers test
 * for absence first, so a null succeeds with an empty field.
 */
#include "data/JsonDecode.h"

#include <cmath>

namespace JsonDecode {

std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // Infinity equals its own truncation, so it needs the separate finiteness test.
    if (!std::isfinite(d) || std::trunc(d) != d)
        return std::nullopt;
    // toInteger hands back its default when the value is not representable; two
    // different defaults tell that apart from a real value equal to one of them.
    const qint64 a = value.toInteger(0);
    // For 1e30 the calls give 0 and 1, so it is rejected; a real 1 gives 1 twice.
    const qint64 b = value.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

bool text(const QJsonObject &object, QLatin1StringView key, std::optional<QString> &out)
{
    const QJsonValue v = object.value(key);
    if (isAbsent(v)) {
        out.reset();
        return true;
    }
    // On a wrong type `out` keeps its earlier content.
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

bool number(const QJsonObject &object, QLatin1StringView key, std::optional<double> &out)
{
    const QJsonValue v = object.value(key);
    if (isAbsent(v)) {
        out.reset();
        return true;
    }
    if (!v.isDouble())
        return false;
    out = v.toDouble();
    return true;
}

bool wholeNumber(const QJsonObject &object, QLatin1StringView key, std::optional<qint64> &out)
{
    const QJsonValue v = object.value(key);
    if (isAbsent(v)) {
        out.reset();
        return true;
    }
    // Here a failed read clears `out`, as it is assigned before the test.
    out = wholeNumber(v);
    return out.has_value();
}

bool boolean(const QJsonObject &object, QLatin1StringView key, std::optional<bool> &out)
{
    const QJsonValue v = object.value(key);
    if (isAbsent(v)) {
        out.reset();
        return true;
    }
    if (!v.isBool())
        return false;
    out = v.toBool();
    return true;
}

} // namespace JsonDecode
