/*
 * Keeps one session as a small JSON object on disk and holds no copy in memory between calls.
 * Starting replaces the file without reading it, while stopping reads first to carry the name and
 * start over. Loading and stopping judge the start by the same range check.
 */
#include "data/MajorSessionStore.h"

#include "data/JsonFile.h"
#include "platform/Clock.h"

#include <QJsonObject>
#include <cmath>

namespace MajorSessionStore {

namespace {
const QString activeKey = QStringLiteral("active");
const QString nameKey = QStringLiteral("name");
const QString startedKey = QStringLiteral("started");

std::optional<Payload> loadPayload()
{
    const JsonFile::Read current = JsonFile::read(fileName, JsonFile::TopLevel::Object);
    if (current.state != JsonFile::State::Good)
        return std::nullopt;
    const QJsonObject object = current.value.toObject();
    const QJsonValue active = object.value(activeKey);
    const QJsonValue name = object.value(nameKey);
    const QJsonValue started = object.value(startedKey);
    // A missing key reads as undefined and fails these type tests too.
    if (!active.isBool() || !name.isString() || !started.isDouble())
        return std::nullopt;
    return Payload{active.toBool(), name.toString(), started.toDouble()};
}

// Starts beyond what a date can hold are as good as unknown.
std::optional<QDateTime> startDate(double unixSeconds)
{
    constexpr double latest = 9.0e15; // about 285 million years, within QDateTime's range
    // The negated comparison also turns away NaN. The upper limit keeps the product below at
    // 9.0e18, which still fits in 64 bits.
    if (!(unixSeconds > 0) || unixSeconds > latest)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(unixSeconds * 1000.0)), Qt::UTC);
}
}

std::optional<State> load()
{
    const auto payload = loadPayload();
    if (!payload)
        return std::nullopt;
    // An unusable start does not fail the load; the session is returned without one.
    return State{payload->active, payload->name, startDate(payload->started)};
}

void start(const QString &name)
{
    write({true, name, Clock::nowSeconds()});
}

void stop()
{
    const auto payload = loadPayload();
    // Inactive, unnamed and with start 0: this replaces a file that could not be decoded.
    Payload stopped;
    if (payload) {
        stopped.name = payload->name;
        // The stored number itself, so the start survives to the last fraction.
        stopped.started = startDate(payload->started) ? payload->started : 0;
    }
    write(stopped);
}

void write(const Payload &payload)
{
    // All three keys are written even at their defaults, because loadPayload() rejects an object
    // lacking one.
    JsonFile::write(fileName, QJsonObject{{activeKey, payload.active},
                                          {nameKey, payload.name},
                                          {startedKey, payload.started}});
}

} // namespace MajorSessionStore
