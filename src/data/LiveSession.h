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

// What a live session said at one moment, kept as plain values so that a worker can
// compute with it while the tracker moves on. Its elapsed time is the one at that
// moment, whatever moment it is asked for.
class LiveSessionCopy final : public LiveSession
{
public:
    LiveSessionCopy(const LiveSession &live, const QDateTime &at)
        : m_project(live.liveProject()), m_elapsed(live.liveElapsedSeconds(at)), m_app(live.shortNLE())
    {
    }

    std::optional<QString> liveProject() const override { return m_project; }
    qint64 liveElapsedSeconds(const QDateTime &) const override { return m_elapsed; }
    std::optional<QString> shortNLE() const override { return m_app; }

private:
    std::optional<QString> m_project;
    qint64 m_elapsed = 0;
    std::optional<QString> m_app;
};
