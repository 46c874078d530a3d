// The time engine against one simdjson parse of the same session log, in the same
// run, on logs shaped like a heavy user's (SessionLogGenerator):
//
//   bench_time_engine [--repeats N] [--rows 1000,10000,100000,300000,1000000]
//                     [--names N] [--spin N]
//
// Every figure is the median of N runs (default 15), in milliseconds, of one
// dashboard recompute (summary, both aggregates and next steps from one reading of
// the files) as the dashboard's model runs it:
//   unchanged     no file changed since the last recompute (and none changed within
//                 the last two seconds before it, which would make it be read anyway);
//   appended      the tracker appended one row;
//   last updated  the tracker changed the last row's duration;
//   middle edited a row in the middle changed, so half the log is read again;
//   renamed       every row of a session busy in the middle of the log renamed;
//   first         the first recompute in a fresh process;
//   UI block      the longest gap between the ticks of a 1 ms timer on the UI thread
//                 while the model computes every one of the cases above on its worker,
//                 with --spin threads (default: every core but one) spinning; measured
//                 up to 300,000 rows, and split into the thread's own work and its wait
//                 for a CPU (BenchUiBlock), with the longest apply of a result.
// --names sets the distinct session names (default: the heavy user's count for the
// rows); without it, 100,000 rows are also measured over 300 names. Then the targets,
// the steps of one recompute and the peak memory of decoding the largest log.

#include "BenchSpin.h"
#include "BenchTiming.h"
#include "BenchUiBlock.h"
#include "SessionLogGenerator.h"
#include "TimeEngineProfile.h"
#include "TimeEngineReport.h"

#include "data/AppDataPaths.h"
#include "data/InvoiceRecord.h"
#include "data/PlannedProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "engine/FileStamp.h"
#include "engine/SessionLog.h"
#include "engine/TimeAggregator.h"
#include "models/DashboardData.h"
#include "models/SessionLogService.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class BenchLive final : public LiveSession
{
public:
    std::optional<QString> liveProject() const override { return u"Acme Promo"_s; }
    qint64 liveElapsedSeconds(const QDateTime &) const override { return 1500; }
    std::optional<QString> shortNLE() const override { return u"Premiere"_s; }
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double elapsedMs(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e6;
}

QString logPath()
{
    return AppDataPaths::filePath(kSessionsFileName);
}

void writeLog(const QByteArray &bytes)
{
    if (!AtomicFile::write(logPath(), bytes))
        qFatal("cannot write the log");
}

void writeFolder(const GeneratedFolder &folder)
{
    AppDataPaths::ensureSupportDir();
    const auto write = [](QLatin1StringView name, const QByteArray &bytes) {
        if (!AtomicFile::write(AppDataPaths::filePath(name), bytes))
            qFatal("cannot write %s", name.data());
    };
    write(kSessionsFileName, folder.sessions);
    write(kPlannedProjectsFileName, folder.planned);
    write(kSessionAssignmentsFileName, folder.corrections);
    write(kInvoicesFileName, folder.invoices);
}

// The tracker's writes, each a new version of the log's bytes.
QByteArray appended(const QByteArray &log, int n)
{
    return SessionLogGenerator::withRowAppended(log, QDate::currentDate(), 60 + n);
}

// Every row of the session `name` renamed, as the board's rename does.
QByteArray renamed(const QByteArray &log, QString &name, int n)
{
    const QString next = name.section(u" \u2192 "_s, 0, 0) + u" \u2192 "_s + QString::number(n);
    QByteArray bytes = log;
    bytes.replace("\"project\": \"" + name.toUtf8() + '"', "\"project\": \"" + next.toUtf8() + '"');
    name = next;
    return bytes;
}

QByteArray durationChanged(const QByteArray &log, qsizetype near, int n)
{
    QByteArray bytes = log;
    const qsizetype at = bytes.lastIndexOf("\"duration\": ", near) + 12;
    const qsizetype end = bytes.indexOf(',', at) < 0 ? at : qMin(bytes.indexOf(',', at), bytes.indexOf('\n', at));
    bytes.replace(at, end - at, QByteArray::number(100 + n));
    return bytes;
}

struct Options
{
    int repeats = 15;
    QList<qsizetype> sizes{1000, 10000, 100000, 300000, 1000000};
    int names = 0; // the heavy user's count
    bool namesGiven = false;
    int spin = BenchSpin::defaultThreads();
};

constexpr qsizetype kUiBlockUpTo = 300000;

// One recompute through the dashboard's model on its worker, with this as the UI thread.
UiBlock uiBlockOf(DashboardData &model)
{
    return measureUiBlock([&model](std::function<void()> finished) {
        const auto done = std::make_shared<QMetaObject::Connection>();
        *done = QObject::connect(&model, &DashboardData::fullApplied, [done, finished] {
            QObject::disconnect(*done);
            finished();
        });
        model.refresh();
    });
}

// The first recompute in a process of its own, over the folder already written.
double firstRecomputeMs()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--first-recompute"_s});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble();
}

// The session busy in the middle of the log: one of the other names when there are
// any, else one of the clients' works.
QString middleSession(const QStringList &names)
{
    const qsizetype odd = names.size() - SessionLogGenerator::kSessionNameCount;
    return odd > 0 ? names[SessionLogGenerator::kSessionNameCount + odd / 2] : names[names.size() / 2];
}

EngineRow measure(qsizetype rows, int names, const Options &options)
{
    const int repeats = options.repeats;
    const QDateTime now = QDateTime::currentDateTime();
    const int nameCount = names > 0 ? names : SessionLogGenerator::heavyNameCount(rows);
    const GeneratedFolder folder = SessionLogGenerator::generate(rows, now.date(), 20241215, nameCount);
    writeFolder(folder);
    TimeAggregator::forgetReuse();
    EngineRow r;
    r.rows = rows;
    r.megabytes = double(folder.sessions.size()) / 1e6;

    simdjson::dom::parser parser;
    const simdjson::padded_string padded(folder.sessions.constData(), size_t(folder.sessions.size()));
    r.simdjson = medianMs(repeats, [&] {
        simdjson::dom::element doc;
        if (parser.parse(padded).get(doc) != simdjson::SUCCESS)
            qFatal("simdjson rejected the log");
    });

    const BenchLive live;
    const auto recompute = [&] { (void)TimeAggregator::recompute(Period::all, TimeGrouping::apps, now, live); };
    r.first = median({firstRecomputeMs(), firstRecomputeMs(), firstRecomputeMs()});
    recompute();
    for (const auto &f : SessionLog::load()->figures)
        r.names += f.rows > 0 ? 1 : 0;
    // Files changed within the last moments are read however they look: the case is
    // a log the tracker left alone for a while.
    QThread::msleep(FileStamp::kRacyNs / 1'000'000 + 100);
    recompute();
    r.unchanged = medianMs(repeats, recompute);

    // Each case is timed after the write it follows, the write itself untimed.
    QByteArray bytes = folder.sessions;
    const auto afterWrites = [&](const std::function<QByteArray(int)> &next) {
        std::vector<double> times;
        for (int i = 0; i < repeats; ++i) {
            bytes = next(i);
            writeLog(bytes);
            times.push_back(elapsedMs(recompute));
        }
        return median(times);
    };
    r.appended = afterWrites([&](int i) { return appended(bytes, i); });
    r.lastUpdated = afterWrites([&](int i) { return durationChanged(bytes, bytes.size(), i); });
    r.middleEdited = afterWrites([&](int i) { return durationChanged(bytes, bytes.size() / 2, i); });
    QString session = middleSession(SessionLogGenerator::sessionNames(nameCount));
    r.renamed = afterWrites([&](int i) { return renamed(bytes, session, i); });
    if (rows > kUiBlockUpTo)
        return r;

    SessionLogService logs(nullptr);
    DashboardData model(logs, Period::all, live);
    model.refresh();
    QEventLoop settle;
    QObject::connect(&model, &DashboardData::fullApplied, &settle, &QEventLoop::quit);
    settle.exec();
    std::vector<std::function<QByteArray(int)>> writes{
        [&](int) { return bytes; },
        [&](int i) { return appended(bytes, i); },
        [&](int i) { return durationChanged(bytes, bytes.size(), i); },
        [&](int i) { return durationChanged(bytes, bytes.size() / 2, i); },
        [&](int i) { return renamed(bytes, session, i); }};
    const BenchSpin spin(options.spin);
    r.uiBlock.emplace();
    for (const auto &write : writes) {
        for (int i = 0; i < qMax(3, repeats / 3); ++i) {
            bytes = write(i);
            writeLog(bytes);
            r.uiBlock->keepLonger(uiBlockOf(model));
        }
    }
    TimeAggregator::forgetReuse();
    r.uiBlock->keepLonger(uiBlockOf(model)); // and a recompute that decodes the whole log
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--peak-memory"_L1)
        return TimeEngineProfile::peakMemoryChild(args[2]);
    if (args.size() == 2 && args[1] == "--first-recompute"_L1) {
        const BenchLive live;
        const QDateTime now = QDateTime::currentDateTime();
        std::printf("%.3f\n", elapsedMs([&] { (void)TimeAggregator::recompute(Period::all, TimeGrouping::apps, now, live); }));
        return 0;
    }
    Options options;
    const auto value = [&](const QString &name) {
        const auto i = args.indexOf(name);
        return i > 0 && i + 1 < args.size() ? std::optional<QString>(args[i + 1]) : std::nullopt;
    };
    if (const auto v = value(u"--repeats"_s))
        options.repeats = qMax(1, v->toInt());
    if (const auto v = value(u"--rows"_s)) {
        options.sizes.clear();
        for (const QString &n : v->split(u','))
            options.sizes.append(n.toLongLong());
    }
    if (const auto v = value(u"--names"_s)) {
        options.names = qMax(1, v->toInt());
        options.namesGiven = true;
    }
    if (const auto v = value(u"--spin"_s))
        options.spin = qMax(0, v->toInt());

    // A private data folder: the benchmark never reads or writes the user's own. The
    // child processes inherit it.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(u"data"_s).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toLocal8Bit());

    std::printf("load average at start: %s", TimeEngineReport::loadAverage().constData());
    TimeEngineReport::printHeader(options.repeats, options.spin);
    std::vector<EngineRow> measured;
    for (const qsizetype rows : options.sizes) {
        if (rows == 100000 && !options.namesGiven)
            TimeEngineReport::printRow(measure(rows, SessionLogGenerator::kSessionNameCount, options)); // the log the engine was first tuned on
        measured.push_back(measure(rows, options.names, options));
        TimeEngineReport::printRow(measured.back());
    }
    TimeEngineReport::printTargets(measured, options.spin);
    std::printf("load average at end: %s", TimeEngineReport::loadAverage().constData());

    TimeEngineProfile::printSteps(options.repeats, BenchLive());
    TimeEngineProfile::printPeakMemory(logPath());
    return 0;
}
