#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// The stage of a planned project, stored as its raw text.
enum class ProjectStatus { upcoming, inProgress, completed };

namespace ProjectStatusInfo {
inline constexpr ProjectStatus allCases[] = {ProjectStatus::upcoming, ProjectStatus::inProgress,
                                             ProjectStatus::completed};
QString rawValue(ProjectStatus status);
std::optional<ProjectStatus> fromRawValue(const QString &raw); // exact texts only
}

// A piece of client work the user sets up by hand; tracked sessions are sorted into it.
struct PlannedProject
{
    QString id;
    QString name;
    std::optional<QString> clientName;
    ProjectStatus status = ProjectStatus::upcoming;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> targetDate;
    std::optional<QDateTime> completedDate;
    std::optional<QDateTime> invoicedAt; // set once invoiced: no more automatic sessions
    std::optional<double> price;
    std::optional<double> estimatedHours;
    std::optional<QString> notes;
    qint64 sortIndex = 0; // position among the projects of the same status
    QDateTime createdAt;

    // A blank project as the board's "New project" makes it: fresh id, created now.
    static PlannedProject makeNew();
    // A fresh random id in the upper-case hyphenated UUID form.
    static QString newId();

    // None when a required key is missing or of the wrong type, the status is unknown
    // or a date is malformed. Optional keys holding null read as absent.
    static std::optional<PlannedProject> fromJson(const QJsonObject &object);
    // Absent fields are left out, never written as null. None when a value cannot be
    // written faithfully (a non-finite number, an invalid or out-of-range date).
    std::optional<QJsonObject> toJson() const;

    bool operator==(const PlannedProject &) const = default;
};

size_t qHash(const PlannedProject &project, size_t seed = 0);
