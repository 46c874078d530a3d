// Times the Dashboard putting its Tab stops back in reading order, which it does in the
// turn after any part of it is made again (new figures, a mode picked, details opened):
// over a generated log of years of use shown as All Time, at 1180 × 760 offscreen, in
// each of the three modes and with the details open, the widgets walked and the median
// and slowest of `repeats` arrangements. Target: well under a millisecond, as it follows
// every tracker write.
//
//   bench_dashboard_tab_order [--repeats N] [--rows N]
//
// The data folder is a temporary one; the real home is never touched.

#include "BenchTiming.h"
#include "DataFolderGenerator.h"

#include "dashboard/BarGraphView.h"
#include "dashboard/DashboardView.h"
#include "dashboard/YourTimeView.h"
#include "data/AppPreferences.h"
#include "data/DataChangeBus.h"
#include "data/PrefsNotifications.h"
#include "kit/ProjectInspectBus.h"
#include "kit/ReadingOrder.h"
#include "kit/TabSwitchBus.h"
#include "models/DashboardData.h"
#include "models/SessionLogService.h"
#include "platform/Clock.h"
#include "platform/MonotonicClock.h"
#include "platform/MotionPreferences.h"
#include "platform/SceneActivity.h"
#include "platform/UrlOpener.h"
#include "tracker/CoreStatusReader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

void settle(DashboardData &data)
{
    QElapsedTimer waited;
    waited.start();
    while (data.busy() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void report(const char *state, QWidget *view, int repeats)
{
    ReadingOrder order(view);
    QCoreApplication::processEvents();
    double slowest = 0;
    const double median = medianMs(repeats, [&] {
        QElapsedTimer t;
        t.start();
        order.arrange();
        slowest = std::max(slowest, double(t.nsecsElapsed()) / 1e6);
    });
    std::printf("%-18s widgets %4lld  arrange median %6.3f ms  slowest %6.3f ms\n", state,
                static_cast<long long>(ReadingOrder::of(view).size()), median, slowest);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toUtf8());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int repeats = std::max(1, argument(args, u"--repeats"_s, 51));
    const int rows = std::max(1, argument(args, u"--rows"_s, 100000));
    if (const QString failure = DataFolderGenerator::write({rows, Clock::now().date()}); !failure.isEmpty()) {
        std::fprintf(stderr, "could not write the data folder: %s\n", qPrintable(failure));
        return 1;
    }

    DataChangeBus changes;
    SessionLogService logs(&changes);
    CoreStatusReader status;
    DashboardData data(logs, Period::all, status);
    TabSwitchBus tabs;
    ProjectInspectBus inspect;
    PrefsNotifications prefs;
    AppPreferences preferences;
    DashboardView view(data, status,
                       DashboardServices{tabs, inspect, prefs, preferences, MonotonicClock::shared(),
                                         MotionPreferences::shared(), SceneActivity::shared(), UrlOpener::shared()});
    view.resize(1180, 760);
    view.show();
    data.refresh();
    settle(data);
    std::printf("log rows %d, All Time\n", rows);

    YourTimeView *card = view.card();
    for (const auto &[mode, name] : {std::pair(YourTimeMode::orbs, "orbs"), std::pair(YourTimeMode::bars, "bars"),
                                     std::pair(YourTimeMode::luminous, "luminous")}) {
        card->pickMode(mode);
        settle(data);
        report(name, &view, repeats);
    }
    card->select(card->barGraph()->rows().value(0)->entity().id);
    settle(data);
    report("luminous, details", &view, repeats);
    return 0;
}
