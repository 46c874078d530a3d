// Times the Projects board over a data folder of 5,000 session names and 200 planned
// projects (a generated log whose rows are spread over those names):
//   - one refresh of the board's model (every file read once, sessions resolved);
//   - a visit: the screen built, shown and painted at 1180 × 720 offscreen, over a model
//     already loaded elsewhere (the first visit and the median of later ones);
//   - the screen at 1180 × 720 offscreen: a synthetic drag entering, moving over and
//     leaving 50 cards and the inbox, each event followed by a repaint of the board,
//     reported as the median and 95th percentile of those frames;
//   - a visit as the program makes it, its figures derived on the service's worker:
//     the longest the UI thread applied a result for, and the longest gap of a 1 ms
//     timer on the UI thread while the figures arrived and were drawn (first visit,
//     deriving, and a later one, finding them ready).
//
//   bench_projects_board [--repeats N] [--rows N] [--data-home DIR]
//
// The data folder is a temporary one, or with --data-home the one generate_data filled
// under DIR (read, never written); the real home is never touched.

#include "BenchTiming.h"
#include "SessionLogGenerator.h"

#include "data/AppDataPaths.h"
#include "data/DataChangeBus.h"
#include "kit/ProjectInspectBus.h"
#include "models/BoardSnapshotModel.h"
#include "models/MultiSession.h"
#include "models/ProjectsBoard.h"
#include "models/SessionLogService.h"
#include "platform/Clock.h"
#include "projects/BoardSheets.h"
#include "projects/CardList.h"
#include "projects/PipelineColumn.h"
#include "projects/ProjectAssignmentCard.h"
#include "projects/ProjectsView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <time.h>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int kSessions = 5000;
constexpr int kProjects = 200;
constexpr int kDraggedOver = 50;

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

bool write(const QString &name, const QByteArray &bytes)
{
    QSaveFile file(AppDataPaths::filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The generated log with its rows spread over 5,000 names, and 200 projects named like
// some of them so that the matcher has real work.
bool writeFolder(int rows)
{
    const GeneratedFolder folder = SessionLogGenerator::generate(rows, Clock::now().date());
    const QStringList names = SessionLogGenerator::sessionNames(kSessions);
    QJsonArray log = QJsonDocument::fromJson(folder.sessions).object().value("sessions"_L1).toArray();
    for (qsizetype i = 0; i < log.size(); ++i) {
        QJsonObject row = log[i].toObject();
        row.insert("project"_L1, names[(i * 7919) % kSessions]);
        log[i] = row;
    }
    const QStringList clients = SessionLogGenerator::clientNames();
    QJsonArray planned;
    for (int i = 0; i < kProjects; ++i) {
        planned.append(QJsonObject{{"id", u"00000000-0000-4000-8000-%1"_s.arg(i, 12, 10, QChar(u'0'))},
                                   {"name", names[(i * 37) % kSessions]},
                                   {"clientName", clients[i % clients.size()]},
                                   {"status", i % 3 == 0 ? u"completed"_s : u"inProgress"_s},
                                   {"sortIndex", i},
                                   {"createdAt", u"2024-01-01T00:00:00Z"_s},
                                   {"price", 1500.0 + i},
                                   {"estimatedHours", 10.0 + i % 30}});
    }
    return AppDataPaths::ensureSupportDir()
        && write(u"sessions.json"_s, QJsonDocument(QJsonObject{{"sessions", log}}).toJson(QJsonDocument::Compact))
        && write(u"v2_planned_projects.json"_s, QJsonDocument(planned).toJson())
        && write(u"v2_session_assignments.json"_s, folder.corrections)
        && write(u"invoices.json"_s, folder.invoices);
}

// Opens no sheet: the bench only drags.
class NoSheets : public BoardSheets
{
public:
    QDialog *openProjectEdit(QWidget *, const PlannedProject &, bool, std::function<bool(const PlannedProject &)>,
                             std::function<bool(const QString &)>) override { return nullptr; }
    QDialog *openNewClient(QWidget *, const QStringList &, std::function<void(const QString &)>) override
    {
        return nullptr;
    }
    QDialog *openInvoiceWizard(QWidget *, const InvoiceWizardContext &, std::function<void(const QString &)>) override
    {
        return nullptr;
    }
    QDialog *openCreateSession(QWidget *, const QStringList &, Done) override { return nullptr; }
    QDialog *openSplitSession(QWidget *, const QString &, qint64, qint64, const SessionLocations &, Done) override
    {
        return nullptr;
    }
    QDialog *openMergeSession(QWidget *, const QString &, qint64, const QList<MergeCandidate> &, Done) override
    {
        return nullptr;
    }
    QDialog *openSessionInspect(QWidget *, const QString &) override { return nullptr; }
    ProjectInspectorSheet *openProjectInspector(QWidget *, const ProjectInspectorInputs &,
                                                const ProjectInspectorActions &) override
    {
        return nullptr;
    }
};

// The longest result the UI thread applied, from the timing log's "result applied in N us".
qint64 g_longestApplyUs = 0;
QtMessageHandler g_previousHandler = nullptr;

void timingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QString prefix = u"result applied in "_s;
    if (message.startsWith(prefix)) {
        g_longestApplyUs = std::max(g_longestApplyUs, message.mid(prefix.size()).section(u' ', 0, 0).toLongLong());
        return;
    }
    if (qstrcmp(context.category, "hourloom.timing") != 0 && g_previousHandler)
        g_previousHandler(type, context, message);
}

// The UI thread's own processor time: what a gap costs it, apart from the time other
// work on a busy machine took the core away.
qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct VisitStall
{
    double longestGapMs = 0;
    double longestGapCpuMs = 0;
    double applyMs = 0;
    double figuresMs = 0;
    double paintedMs = 0;
};

// One visit as the program makes it: the screen built and painted over the service,
// then the UI thread watched by a 1 ms timer until the board has its figures and has
// drawn them.
VisitStall visitOverService(SessionLogService &logs, DataChangeBus &changes, BoardSheets &sheets,
                            ProjectInspectBus &inspect)
{
    g_longestApplyUs = 0;
    QElapsedTimer clock;
    clock.start();
    ProjectsView view(changes, sheets, inspect, &logs);
    view.resize(1180, 720);
    view.show();
    QCoreApplication::processEvents();
    view.repaint();
    qint64 last = clock.nsecsElapsed();
    const double paintedMs = double(last) / 1e6;
    qint64 longest = 0;
    qint64 lastCpu = threadCpuNs();
    qint64 longestCpu = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        const qint64 cpu = threadCpuNs();
        longestCpu = std::max(longestCpu, cpu - lastCpu);
        lastCpu = cpu;
    });
    ticker.start(1);
    double figuresMs = 0;
    QElapsedTimer settle;
    settle.start();
    // Until the figures are in, then a little longer for their repaint.
    while (settle.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (figuresMs == 0 && view.board().data().loaded() && !view.board().data().busy()) {
            figuresMs = double(clock.nsecsElapsed()) / 1e6;
            settle.restart();
        }
        if (figuresMs > 0 && settle.elapsed() > 200)
            break;
    }
    return {double(longest) / 1e6, double(longestCpu) / 1e6, double(g_longestApplyUs) / 1e3, figuresMs, paintedMs};
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    QString dataHome = home.path();
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--data-home") == 0)
            dataHome = QString::fromLocal8Bit(argv[i + 1]);
    }
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toUtf8());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int repeats = std::max(1, argument(args, u"--repeats"_s, 15));
    const int rows = std::max(1, argument(args, u"--rows"_s, 60000));
    if (dataHome == home.path() && !writeFolder(rows)) {
        std::fprintf(stderr, "could not write the data folder\n");
        return 1;
    }

    BoardSnapshotModel model;
    const double refreshMs = medianMs(repeats, [&] { model.refresh(); });
    // Processor time too: on a machine shared with other work the wall time overstates.
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < repeats; ++i)
        model.refresh();
    const double refreshCpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC / repeats;
    const ProjectsBoardSnapshot &s = model.snapshot();
    std::printf("log rows %d, sessions %lld, projects %lld, inbox %lld\n", rows,
                static_cast<long long>(s.allSessions.size()), static_cast<long long>(s.projects.size()),
                static_cast<long long>(s.unassignedAll.size()));
    std::printf("model refresh             %8.2f ms  (target 50; processor time %.2f ms)\n", refreshMs,
                refreshCpuMs);

    DataChangeBus changes;
    NoSheets sheets;
    ProjectInspectBus inspect;
    const auto visit = [&] {
        ProjectsView visited(changes, sheets, inspect);
        visited.resize(1180, 720);
        visited.show();
        QCoreApplication::processEvents();
        visited.repaint();
    };
    QElapsedTimer firstVisit;
    firstVisit.start();
    visit();
    std::printf("first visit (build, show, paint) %8.2f ms\n", double(firstVisit.nsecsElapsed()) / 1e6);
    std::printf("later visit (median)             %8.2f ms\n", medianMs(std::max(3, repeats / 3), visit));

    ProjectsView view(changes, sheets, inspect);
    view.resize(1180, 720);
    view.show();
    QCoreApplication::processEvents();
    const double viewRefreshMs = medianMs(repeats, [&] {
        view.refresh();
        view.repaint();
    });
    std::printf("screen refresh + repaint  %8.2f ms\n", viewRefreshMs);

    const QStringList ids = view.cards()->cardOrder();
    std::unique_ptr<QMimeData> payload(
        MultiSession::mimeData({s.unassignedAll.value(0).name, s.unassignedAll.value(1).name}));
    std::vector<QWidget *> targets;
    for (qsizetype i = 0; i < ids.size() && qsizetype(targets.size()) < kDraggedOver; ++i)
        targets.push_back(view.cards()->card(ids[i]));
    targets.push_back(view.inboxColumn());

    std::vector<double> frames;
    const auto frame = [&](QWidget *target, QEvent *event) {
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(target, event);
        view.repaint();
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    };
    for (int r = 0; r < std::max(1, repeats / 5); ++r) {
        for (QWidget *target : targets) {
            const QPoint at = target->rect().center();
            QDragEnterEvent enter(at, Qt::MoveAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
            frame(target, &enter);
            QDragMoveEvent move(at + QPoint(3, 1), Qt::MoveAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
            frame(target, &move);
            QDragLeaveEvent leave;
            frame(target, &leave);
        }
    }
    std::printf("drag frames %zu: median %6.2f ms, 95th percentile %6.2f ms  (target 16)\n", frames.size(),
                percentile(frames, 0.5), percentile(frames, 0.95));

    QLoggingCategory::setFilterRules(u"hourloom.timing.debug=true"_s);
    g_previousHandler = qInstallMessageHandler(timingHandler);
    SessionLogService logs(nullptr);
    logs.renew();
    while (!logs.current().ready() || logs.busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    for (const bool ready : {false, true}) {
        if (!ready)
            logs.figures().clear();
        const VisitStall stall = visitOverService(logs, changes, sheets, inspect);
        std::printf("%s visit over the service: painted %7.2f ms, figures %8.2f ms, longest apply %6.2f ms, "
                    "longest UI stall after paint %6.2f ms (UI thread's processor time %6.2f ms)  (target 16)\n",
                    ready ? "later" : "first", stall.paintedMs, stall.figuresMs, stall.applyMs, stall.longestGapMs,
                    stall.longestGapCpuMs);
    }
    return 0;
}
