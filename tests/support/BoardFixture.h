/*
 * Builds the JSON a board test starts from and writes it into the data folder of its
 * TestEnvironment. row() and project() make single objects, which a test gathers into arrays and
 * passes to the write function for their file; each write hands over the full content, not an
 * addition. corrections() reads one of these files back, to see what the code under test has
 * stored. writeRealisticBoard() puts all of it together into one filled folder.
 */
#pragma once

#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

// Small data folders for the board's tests: log rows, planned projects, corrections.
namespace BoardFixture {

// An empty date or app leaves its key out altogether instead of storing an empty string, so a test
// can make a row that lacks the field. The duration is in seconds.
inline QJsonObject row(const QString &project, const QString &date, const QString &app, qint64 duration,
                       std::optional<bool> billed = std::nullopt)
{
    QJsonObject r{{QStringLiteral("project"), project}, {QStringLiteral("duration"), duration}};
    if (!date.isEmpty())
        r.insert(QStringLiteral("date"), date);
    if (!app.isEmpty())
        r.insert(QStringLiteral("app"), app);
    // Tests whether a value was given, not what it is: `false` is written as billed = false, while
    // nullopt writes no key.
    if (billed)
        r.insert(QStringLiteral("billed"), *billed);
    return r;
}

// Status, sort index and creation time are the same for every project made here, so a test that
// depends on order or status must change them in the returned object. Price and estimated hours
// have no parameter and are added the same way.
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

// Takes arrays and objects only; another kind of value, such as a string, would come out as an
// empty object.
inline QByteArray json(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
}

inline void writeLog(const TestEnvironment &env, const QJsonArray &rows)
{
    // The log is an object with its rows under "sessions", while the projects file is a bare
    // array.
    env.writeDataFile(QStringLiteral("sessions.json"), json(QJsonObject{{QStringLiteral("sessions"), rows}}));
}

inline void writeProjects(const TestEnvironment &env, const QJsonArray &projects)
{
    env.writeDataFile(QStringLiteral("v2_planned_projects.json"), json(projects));
}

// Maps a session key to a project id. In the data below the key is the session name in lower case
// without spaces, so "Podcast episode 14" is filed under "podcastepisode14".
inline void writeCorrections(const TestEnvironment &env, const QJsonObject &corrections)
{
    env.writeDataFile(QStringLiteral("v2_session_assignments.json"), json(corrections));
}

inline QJsonObject corrections(const TestEnvironment &env)
{
    // Content that does not parse as a JSON object gives an empty object, so a broken file looks
    // the same as one without corrections.
    return QJsonDocument::fromJson(env.readDataFile(QStringLiteral("v2_session_assignments.json"))).object();
}

// A folder as a working editor might have it: a handful of client projects, sessions
// in several applications, a few billed, a few filed by hand.
inline void writeRealisticBoard(const TestEnvironment &env)
{
    QJsonArray rows;
    const auto add = [&rows](const QString &name, const QString &date, const QString &app, qint64 seconds,
                             std::optional<bool> billed = std::nullopt) {
        rows.append(row(name, date, app, seconds, billed));
    };
    // These four rows add up to 33250 s, about 9.2 h, which is below the 12 estimated hours set
    // further down for HARBOR.
    add(QStringLiteral("Harbor brand film assembly"), QStringLiteral("2024-05-02"), QStringLiteral("DaVinci Resolve"), 9240);
    add(QStringLiteral("Harbor brand film assembly"), QStringLiteral("2024-05-03"), QStringLiteral("DaVinci Resolve"), 7310);
    add(QStringLiteral("Harbor brand film grade"), QStringLiteral("2024-05-06"), QStringLiteral("DaVinci Resolve"), 12600);
    add(QStringLiteral("Harbor brand film sound"), QStringLiteral("2024-05-07"), QStringLiteral("Adobe Audition"), 4100);
    // The three billed rows come to 26900 s, about 7.5 h of the 8 estimated for NORTH, and all are
    // dated before that project's invoice of 30 April.
    add(QStringLiteral("Northwind launch teaser"), QStringLiteral("2024-04-20"), QStringLiteral("Adobe After Effects"), 15300, true);
    add(QStringLiteral("Northwind launch teaser"), QStringLiteral("2024-04-21"), QStringLiteral("Adobe Premiere Pro"), 6400, true);
    add(QStringLiteral("Northwind launch stills"), QStringLiteral("2024-04-18"), QStringLiteral("Adobe Photoshop"), 5200, true);
    // Together 32800 s, about 9.1 h, against an estimate of 7.5 for ATLAS: the case of a project
    // that has run over.
    add(QStringLiteral("Atlas documentary rough cut"), QStringLiteral("2024-05-08"), QStringLiteral("Adobe Premiere Pro"), 21000);
    add(QStringLiteral("Atlas documentary interviews"), QStringLiteral("2024-05-01"), QStringLiteral("Adobe Premiere Pro"), 8800);
    add(QStringLiteral("Atlas documentary titles"), QStringLiteral("2024-05-09"), QStringLiteral("Blender"), 3000);
    // Of these two episodes only the first gets a correction below; the second is left without
    // one.
    add(QStringLiteral("Podcast episode 14"), QStringLiteral("2024-05-09"), QStringLiteral("Logic Pro"), 3725);
    add(QStringLiteral("Podcast episode 15"), QStringLiteral("2024-05-10"), QStringLiteral("Logic Pro"), 2950);
    // From here on no row carries the name of a planned project.
    add(QStringLiteral("Untitled Project 3"), QStringLiteral("2024-05-10"), QStringLiteral("Final Cut Pro"), 1260);
    add(QStringLiteral("Color tests"), QStringLiteral("2024-05-04"), QStringLiteral("DaVinci Resolve"), 2700);
    add(QStringLiteral("Logo animation sketches"), QStringLiteral("2024-05-05"), QStringLiteral("Adobe After Effects"), 5400);
    add(QStringLiteral("Wedding highlights"), QStringLiteral("2024-03-28"), QStringLiteral("Final Cut Pro"), 14200, true);
    add(QStringLiteral("Product shots retouch"), QStringLiteral("2024-05-06"), QStringLiteral("Adobe Photoshop"), 4800);
    // The empty date leaves this row without a date key.
    add(QStringLiteral("Manual notes"), QString(), QStringLiteral("manual"), 1800);
    writeLog(env, rows);
    // The order matters: the prices below are added by position, 0, 1 and 3.
    writeProjects(env, {
        project(QStringLiteral("HARBOR"), QStringLiteral("Harbor brand film"), QStringLiteral("Harbor Films"),
                QStringLiteral("2024-05-01T00:00:00Z")),
        project(QStringLiteral("ATLAS"), QStringLiteral("Atlas documentary"), QStringLiteral("Atlas Media"),
                QStringLiteral("2024-04-25T00:00:00Z")),
        project(QStringLiteral("PODCAST"), QStringLiteral("Podcast season two"), QStringLiteral("Loud Room"),
                QStringLiteral("2024-04-01T00:00:00Z")),
        project(QStringLiteral("NORTH"), QStringLiteral("Northwind launch"), QStringLiteral("Northwind"),
                QStringLiteral("2024-04-15T00:00:00Z"), QStringLiteral("2024-04-30T12:00:00Z")),
    });
    // Prices and hours are added to the projects just written, which are then written again as a
    // whole.
    QJsonArray planned = QJsonDocument::fromJson(env.readDataFile(QStringLiteral("v2_planned_projects.json"))).array();
    QJsonObject harbor = planned[0].toObject();
    harbor.insert(QStringLiteral("price"), 4800);
    harbor.insert(QStringLiteral("estimatedHours"), 12);
    // toObject() gives a copy, so the changed object has to be put back into the array.
    planned[0] = harbor;
    QJsonObject atlas = planned[1].toObject();
    atlas.insert(QStringLiteral("price"), 6500);
    atlas.insert(QStringLiteral("estimatedHours"), 7.5);
    planned[1] = atlas;
    // Position 2, PODCAST, is passed over, which leaves one project without price or estimate.
    QJsonObject north = planned[3].toObject();
    north.insert(QStringLiteral("price"), 2400);
    north.insert(QStringLiteral("estimatedHours"), 8);
    planned[3] = north;
    writeProjects(env, planned);
    // Three sessions are filed under a project by hand. The last entry holds a marker in place of
    // a project id.
    writeCorrections(env, {{QStringLiteral("podcastepisode14"), QStringLiteral("PODCAST")},
                           {QStringLiteral("northwindlaunchteaser"), QStringLiteral("NORTH")},
                           {QStringLiteral("northwindlaunchstills"), QStringLiteral("NORTH")},
                           {QStringLiteral("colortests"), QStringLiteral("\u00B7unassigned\u00B7")}});
    // Only two of the four clients get a profile, so the board also meets clients without a
    // colour.
    env.writeDataFile(QStringLiteral("v2_client_profiles.json"),
                      R"({"Harbor Films": {"color": "#0A84FF"}, "Atlas Media": {"color": "#BF5AF2"}})");
}

} // namespace BoardFixture
