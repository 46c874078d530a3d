#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The session the tracker is recording right now, as the status reader last read
// it. The engine only asks; it never makes the reader read its file again.
class LiveSession
{
public:
    virtual ~LiveSession() = default;

    // The tracked session name; absent unless tracking.
    virtual std::optional<QString> liveProject() const = 0;
    // Seconds since the tracked session started; never negative.
    virtual qint64 liveElapsedSeconds(const QDateTime &now) const = 0;
    // The tracked application's short display name; present whenever liveProject is.
    virtual std::optional<QString> shortNLE() const = 0;
};

// No session: what the engine sees when nothing is tracked.
class NoLiveSession final : public LiveSession
{
public:
    std::optional<QString> liveProject() const override { return std::nullopt; }
    qint64 liveElapsedSeconds(const QDateTime &) const override { return 0; }
    std::optional<QString> shortNLE() const override { return std::nullopt; }
};
