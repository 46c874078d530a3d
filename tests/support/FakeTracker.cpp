/*
 * Writes the tracker's two JSON files into one folder. The status and row writers build a document
 * and pass it to writeRaw(), which creates the folder if needed and replaces the file; a test can
 * also call that directly to plant malformed content.
 */
#include "support/FakeTracker.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

FakeTracker::FakeTracker(const QString &dataDir) : m_dir(dataDir) {}

QString FakeTracker::path(const QString &name) const
{
    return m_dir + QLatin1Char('/') + name;
}

bool FakeTracker::writeRaw(const QString &name, const QByteArray &bytes) const
{
    QDir().mkpath(m_dir);
    // Bytes go to a temporary file that commit() renames into place, so a reader meets the old
    // content or the new, never half of it.
    QSaveFile file(path(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // A failed write also makes commit() return false, so this one result covers both steps.
    return file.commit();
}

bool FakeTracker::writeStatus(const QJsonObject &status) const
{
    return writeRaw(QStringLiteral(".core_status.json"), QJsonDocument(status).toJson(QJsonDocument::Compact));
}

bool FakeTracker::heartbeat(double timestamp, const QString &runningNle, const QString &currentProject,
                            double pendingIdleSeconds) const
{
    QJsonObject status{{QStringLiteral("timestamp"), timestamp}};
    if (!runningNle.isEmpty())
        status.insert(QStringLiteral("running_nle"), runningNle);
    if (!currentProject.isEmpty())
        status.insert(QStringLiteral("current_project"), currentProject);
    // Zero and negative values leave the key out altogether.
    if (pendingIdleSeconds > 0)
        status.insert(QStringLiteral("pending_idle_seconds"), pendingIdleSeconds);
    return writeStatus(status);
}

bool FakeTracker::appendRow(const QJsonObject &row) const
{
    QJsonObject top;
    QFile existing(path(QStringLiteral("sessions.json")));
    // With no file yet, `top` stays empty and the row becomes the first in a new "sessions" array.
    if (existing.open(QIODevice::ReadOnly)) {
        const QJsonDocument doc = QJsonDocument::fromJson(existing.readAll());
        if (!doc.isObject())
            return false; // a real tracker would not clobber what it cannot read either
        top = doc.object();
    }
    QJsonArray rows = top.value(QStringLiteral("sessions")).toArray();
    rows.append(row);
    top.insert(QStringLiteral("sessions"), rows);
    return writeRaw(QStringLiteral("sessions.json"), QJsonDocument(top).toJson(QJsonDocument::Indented));
}
