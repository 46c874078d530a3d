#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// ".major_session.json": the bundle session the user starts and stops by hand. The
// tracker reads the file on its own and records the time as major rows.
namespace MajorSessionStore {

inline const QString fileName = QStringLiteral(".major_session.json");

// What the file holds; all three keys are required.
struct Payload
{
    bool active = false;
    QString name;
    double started = 0; // Unix seconds; 0 when no start is known

    bool operator==(const Payload &) const = default;
};

// The bundle session as the menu-bar panel shows it.
struct State
{
    bool active = false;
    QString name;
    std::optional<QDateTime> started; // none when the stored start is 0 or less

    bool operator==(const State &) const = default;
};

// None when the file is missing, not JSON, or lacks a key of the right type.
std::optional<State> load();
void start(const QString &name);
// Always writes, keeping the last name and start when the file can be read.
void stop();
void write(const Payload &payload);

} // namespace MajorSessionStore
