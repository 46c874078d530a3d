/*
 * Builds the dashboard's data model and view in memory and notes what they send and ask for. The
 * constructor gives the model an engine made of two lambdas, one for full figures and one for the
 * card alone, and both count their calls. A test fills `figures`, makes and shows a view, calls
 * settle(), then reads the view, the counters or `sent`. The lambdas and listeners capture this,
 * and a view refers to the model, so a view must go before its fixture.
 */
#pragma once

#include "dashboard/DashboardView.h"
#include "data/AppPreferences.h"
#include "data/PrefsNotifications.h"
#include "kit/ProjectInspectBus.h"
#include "support/FakeMotion.h"
#include "support/FakeUrlOpener.h"
#include "kit/TabSwitchBus.h"
#include "models/DashboardData.h"
#include "support/InPlaceLogs.h"
#include "support/TrackerStatusSetup.h"
#include "tracker/CoreStatusReader.h"

#include <QCoreApplication>
#include <memory>

// A Dashboard over a period model whose engine answers with hand-made figures,
// with recording buses, a fixed moment and a temporary home.
struct DashboardFixture
{
    TrackerStatus::Setup setup;
    CoreStatusReader reader;
    TabSwitchBus tabs;
    ProjectInspectBus inspect;
    QObject listener;
    QStringList sent; // "tab:projects", "inspect:p1" in the order received
    TimeAggregator::DashboardFigures figures;
    int fullCalls = 0;
    int cardCalls = 0;
    InPlaceLogs logs; // hand-made figures, counted turn by turn
    // Declared after logs and reader, which it is built over, so it is destroyed before them.
    std::unique_ptr<DashboardData> data;

    DashboardFixture()
    {
        DashboardEngine engine;
        engine.full = [this](const DashboardInput &input) {
            const Period period = input.period;
            const TimeGrouping grouping = input.grouping;
            ++fullCalls;
            TimeAggregator::DashboardFigures f = figures;
            f.projects.period = period;
            // The answer follows the requested grouping: an empty apps aggregate is supplied where
            // the test set none, and a projects request carries no apps at all.
            if (grouping == TimeGrouping::apps && !f.apps)
                f.apps = TimeAggregate{TimeGrouping::apps, period, {}, 0, {}};
            if (grouping == TimeGrouping::projects)
                f.apps.reset();
            return f;
        };
        engine.cardOnly = [this](const DashboardInput &input) {
            ++cardCalls;
            return TimeAggregate{input.grouping, input.period, {}, 0, {}};
        };
        data = std::make_unique<DashboardData>(logs, Period::week, reader, engine);
        tabs.listen(&listener, [this](AppTab tab) { sent.append(QStringLiteral("tab:") + AppTabInfo::rawValue(tab).toLower()); });
        inspect.listen(&listener, [this](const QString &id) { sent.append(QStringLiteral("inspect:") + id); });
    }

    PrefsNotifications prefs;
    AppPreferences preferences;
    FakeMonotonicClock clock;
    FakeMotionPreferences motion;
    FakeSceneActivity scene;
    FakeUrlOpener urls;
    DashboardServices services()
    {
        return DashboardServices{tabs, inspect, prefs, preferences, clock, motion, scene, urls};
    }

    std::unique_ptr<DashboardView> makeView()
    {
        return std::make_unique<DashboardView>(*data, reader, services());
    }

    static void settle()
    {
        // Several passes, because handling one queued event may queue another.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // With planned false the entity has no plan and is marked unassigned, whatever its id says.
    static TimeEntity project(const QString &id, const QString &name, qint64 seconds, bool planned = true)
    {
        TimeEntity e;
        e.id = id;
        e.name = name;
        e.seconds = seconds;
        if (planned) {
            PlannedProject p;
            p.id = id;
            p.name = name;
            e.planned = p;
        } else {
            e.isUnassigned = true;
        }
        return e;
    }
};
