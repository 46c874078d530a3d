#pragma once

#include "support/FakeClock.h"
#include "support/FakeLoginItem.h"
#include "support/FakeTracker.h"
#include "support/FakeTrackerNotifier.h"
#include "support/FakeUserServices.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreInstaller.h"

#include <QJsonObject>
#include <QString>

// What every test of the tracker's status needs: a temporary data folder, a fixed
// moment, a fake tracker writing its files, recorded notices and fake user services,
// plus builders for the status file's contents at that moment.
namespace TrackerStatus {

inline constexpr qint64 kNowMs = 1'700'000'000'000;
inline constexpr double kNow = kNowMs / 1000.0;
inline const QString kAgentUnit = QStringLiteral("com.vantle.hourloom.core.service");

// A fresh status with `nle` in front and, unless null, `project` as its project.
inline QJsonObject tracking(const QString &nle, const QString &project = QString())
{
    QJsonObject o{{"timestamp", kNow}, {"running_nle", nle}};
    if (!project.isNull())
        o.insert("current_project", project);
    return o;
}

inline QJsonObject with(QJsonObject o, const QString &key, const QJsonValue &value)
{
    o.insert(key, value);
    return o;
}

struct Setup
{
    TestEnvironment env;
    FakeClock clock{kNowMs};
    FakeTracker tracker{env.dataDir()};
    FakeTrackerNotifier notifier;
    FakeUserServices services;
    FakeLoginItem loginItem;
    // The installer asks the fake services, as the program's own does.
    CoreInstaller installer{services, loginItem};
};

} // namespace TrackerStatus
