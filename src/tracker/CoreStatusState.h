#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// What the tracker's status file says, in one of four cases.
struct CoreStatusState
{
    enum class Kind {
        Tracking,   // a fresh file names a tracked application
        NotRunning, // the file is stale; lastSeen is its heartbeat
        NeverRan,   // no usable file
        Watching,   // a fresh file names no application
    };

    Kind kind = Kind::NeverRan;
    // Tracking
    QString nle;
    std::optional<QString> project;
    std::optional<QDateTime> sessionStart;
    bool paused = false;
    bool idle = false;
    // NotRunning
    QDateTime lastSeen;

    static CoreStatusState tracking(const QString &nle, const std::optional<QString> &project,
                                    const std::optional<QDateTime> &sessionStart, bool paused, bool idle)
    {
        CoreStatusState s;
        s.kind = Kind::Tracking;
        s.nle = nle;
        s.project = project;
        s.sessionStart = sessionStart;
        s.paused = paused;
        s.idle = idle;
        return s;
    }
    static CoreStatusState notRunning(const QDateTime &lastSeen)
    {
        CoreStatusState s;
        s.kind = Kind::NotRunning;
        s.lastSeen = lastSeen;
        return s;
    }
    static CoreStatusState neverRan() { return {}; }
    static CoreStatusState watching()
    {
        CoreStatusState s;
        s.kind = Kind::Watching;
        return s;
    }

    bool isTracking() const { return kind == Kind::Tracking; }
    // Tracking and not paused; an idle user still counts as working.
    bool isWorking() const { return kind == Kind::Tracking && !paused; }

    // Same case and same payload; fields of other cases are always at their defaults.
    bool operator==(const CoreStatusState &other) const = default;
};

// A project name worth showing: present, not empty and not the tracker's "Unknown".
inline bool isValidProjectName(const std::optional<QString> &project)
{
    return project && !project->isEmpty() && *project != QLatin1String("Unknown");
}
