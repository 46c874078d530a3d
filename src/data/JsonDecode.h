#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// Strict field readers shared by every record decoder. A key that is absent or
// null leaves the field absent; a present key of the wrong JSON type returns false,
// which fails the decode of the whole record (and so of the whole file).
namespace JsonDecode {

// A whole number that fits in 64 bits. 60.0 counts; 12.5, 1e30 and texts do not.
std::optional<qint64> wholeNumber(const QJsonValue &value);

bool text(const QJsonObject &object, QLatin1StringView key, std::optional<QString> &out);
bool number(const QJsonObject &object, QLatin1StringView key, std::optional<double> &out);
bool wholeNumber(const QJsonObject &object, QLatin1StringView key, std::optional<qint64> &out);
bool boolean(const QJsonObject &object, QLatin1StringView key, std::optional<bool> &out);

inline bool isAbsent(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

} // namespace JsonDecode
