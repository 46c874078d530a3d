#include "tracker/CoreStatusFile.h"

#include "data/AppDataPaths.h"
#include "data/JsonFile.h"

#include <QFile>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CoreStatusFile {

namespace {
// Unix seconds that QDateTime and a 64-bit millisecond count both hold comfortably.
constexpr double kMaxAbsSeconds = 1e12;

// Unix seconds, checked before any conversion; out of range is absent.
std::optional<double> unixSeconds(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double seconds = value.toDouble();
    if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxAbsSeconds)
        return std::nullopt;
    return seconds;
}

QDateTime pointInTime(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0));
}

std::optional<QString> text(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

bool flag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    return value.isDouble() && value.toDouble() == 1.0;
}

int wholeSeconds(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double n = value.toDouble();
    if (!std::isfinite(n) || n != std::trunc(n) || n < double(std::numeric_limits<int>::min())
        || n > double(std::numeric_limits<int>::max()))
        return 0;
    return int(n);
}
}

Reading parse(const QByteArray &bytes, qint64 nowMs)
{
    const JsonFile::Read read = JsonFile::parse(bytes, JsonFile::TopLevel::Object);
    if (read.state != JsonFile::State::Good)
        return {};
    const QJsonObject object = read.value.toObject();

    // Compared before rounding to milliseconds: 30.0004 s is already more than 30 s.
    const double lastSeen = unixSeconds(object.value(QLatin1String("timestamp"))).value_or(0.0);
    if (double(nowMs) - lastSeen * 1000.0 > double(kStaleAfterMs))
        return {CoreStatusState::notRunning(pointInTime(lastSeen)), 0};

    // A count of seconds below zero means nothing is held; kept, it would also stop the
    // next real idle spell from opening its prompt, which waits for a change from 0.
    const int pending = std::max(0, wholeSeconds(object.value(QLatin1String("pending_idle_seconds"))));
    const std::optional<QString> nle = text(object.value(QLatin1String("running_nle")));
    if (!nle)
        return {CoreStatusState::watching(), pending};

    std::optional<QDateTime> sessionStart;
    if (const auto start = unixSeconds(object.value(QLatin1String("session_start"))))
        sessionStart = pointInTime(*start);
    return {CoreStatusState::tracking(*nle, text(object.value(QLatin1String("current_project"))), sessionStart,
                                      flag(object.value(QLatin1String("paused"))),
                                      flag(object.value(QLatin1String("idle")))),
            pending};
}

Reading read(qint64 nowMs)
{
    const QString path = AppDataPaths::filePath(kFileName);
    if (path.isEmpty())
        return {};
    // An oversized file is not the tracker's: read nothing of it rather than all of it.
    const RegularFile::Read file = RegularFile::read(path, kMaxBytes);
    if (file.state != RegularFile::State::Good)
        return {};
    return parse(file.bytes, nowMs);
}

} // namespace CoreStatusFile
