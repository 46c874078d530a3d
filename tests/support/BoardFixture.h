#pragma once

#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

// Small data folders for the board's tests: log rows, planned projects, corrections.
namespace BoardFixture {

inline QJsonObject row(const QString &project, const QString &date, const QString &app, qint64 duration,
                       std::optional<bool> billed = std::nullopt)
{
    QJsonObject r{{QStringLiteral("project"), project}, {QStringLiteral("duration"), duration}};
    if (!date.isEmpty())
        r.insert(QStringLiteral("date"), date);
    if (!app.isEmpty())
        r.insert(QStringLiteral("app"), app);
    if (billed)
        r.insert(QStringLiteral("billed"), *billed);
    return r;
}

inline QJsonObject project(const QString &id, const QString &name, const QString &client = QString(),
                           const QString &startDate = QString(), const QString &invoicedAt = QString())
{
    QJsonObject p{{QStringLiteral("id"), id},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("status"), QStringLiteral("inProgress")},
                  {QStringLiteral("sortIndex"), 0},
                  {QStringLiteral("createdAt"), QStringLiteral("2024-01-01T00:00:00Z")}};
    if (!client.isEmpty())
        p.insert(QStringLiteral("clientName"), client);
    if (!startDate.isEmpty())
        p.insert(QStringLiteral("startDate"), startDate);
    if (!invoicedAt.isEmpty())
        p.insert(QStringLiteral("invoicedAt"), invoicedAt);
    return p;
}

inline QByteArray json(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
}

inline void writeLog(const TestEnvironment &env, const QJsonArray &rows)
{
    env.writeDataFile(QStringLiteral("sessions.json"), json(QJsonObject{{QStringLiteral("sessions"), rows}}));
}

inline void writeProjects(const TestEnvironment &env, const QJsonArray &projects)
{
    env.writeDataFile(QStringLiteral("v2_planned_projects.json"), json(projects));
}

inline void writeCorrections(const TestEnvironment &env, const QJsonObject &corrections)
{
    env.writeDataFile(QStringLiteral("v2_session_assignments.json"), json(corrections));
}

inline QJsonObject corrections(const TestEnvironment &env)
{
    return QJsonDocument::fromJson(env.readDataFile(QStringLiteral("v2_session_assignments.json"))).object();
}

} // namespace BoardFixture
