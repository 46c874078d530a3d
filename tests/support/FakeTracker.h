#pragma once

#include <QJsonObject>
#include <QString>

// Stands in for the outside tracker: writes its heartbeat ".core_status.json" and
// appends rows to "sessions.json" the way the tracker does, by replacing the whole
// file atomically and keeping every row and key it finds there.
class FakeTracker
{
public:
    explicit FakeTracker(const QString &dataDir);

    bool writeStatus(const QJsonObject &status) const;
    // A heartbeat "now" (Unix seconds) with the usual fields; empty texts are left out.
    bool heartbeat(double timestamp, const QString &runningNle = QString(),
                   const QString &currentProject = QString(), double pendingIdleSeconds = 0) const;
    bool appendRow(const QJsonObject &row) const;
    bool writeRaw(const QString &name, const QByteArray &bytes) const;

    QString path(const QString &name) const;

private:
    QString m_dir;
};
