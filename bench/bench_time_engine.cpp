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
//                 up to 300,000 rows.
// --names sets the distinct session names (default: the heavy user's count for the
// rows); without it, 100,000 rows are also measured over 300 names. Then the targets,
// the steps of one recompute and the peak memory of decoding the largest log.

#include "BenchSpin.h"
#include "SessionLogGenerator.h"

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
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <malloc.h>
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

double medianMs(int repeats, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i)
        times.push_back(elapsedMs(run));
    return median(times);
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

struct Row
{
    qsizetype rows = 0;
    qsizetype names = 0;
    double megabytes = 0;
    double simdjson = 0;
    double unchanged = 0;
    double appended = 0;
    double lastUpdated = 0;
    double middleEdited = 0;
    double renamed = 0;
    double first = 0;
    double uiBlock = -1; // not measured
};

struct Options
{
    int repeats = 15;
    QList<qsizetype> sizes{1000, 10000, 100000, 300000, 1000000};
    int names = 0; // the heavy user's count
    bool namesGiven = false;
    int spin = BenchSpin::defaultThreads();
};

constexpr qsizetype kUiBlockUpTo = 300000;

// One recompute through the dashboard's model on its worker, with a 1 ms timer on
// this (the UI) thread; the longest gap between its ticks until the result is in.
double uiBlockMs(DashboardData &model)
{
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    const auto done = QObject::connect(&model, &DashboardData::fullApplied, &loop, &QEventLoop::quit);
    clock.start();
    tick.start();
    model.refresh();
    loop.exec();
    QObject::disconnect(done);
    longest = qMax(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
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

Row measure(qsizetype rows, int names, const Options &options)
{
    const int repeats = options.repeats;
    const QDateTime now = QDateTime::currentDateTime();
    const int nameCount = names > 0 ? names : SessionLogGenerator::heavyNameCount(rows);
    const GeneratedFolder folder = SessionLogGenerator::generate(rows, now.date(), 20241215, nameCount);
    writeFolder(folder);
    TimeAggregator::forgetReuse();
    Row r;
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
    r.uiBlock = 0;
    for (const auto &write : writes) {
        for (int i = 0; i < qMax(3, repeats / 3); ++i) {
            bytes = write(i);
            writeLog(bytes);
            r.uiBlock = qMax(r.uiBlock, uiBlockMs(model));
        }
    }
    TimeAggregator::forgetReuse();
    r.uiBlock = qMax(r.uiBlock, uiBlockMs(model)); // and a recompute that decodes the whole log
    return r;
}

QByteArray loadAverage()
{
    QFile f(u"/proc/loadavg"_s);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unknown\n");
}

// Every target at 100,000 rows, and at 1,000,000 for the appended row, as a ratio to
// one simdjson parse of the same log in the same run.
void printTargets(const std::vector<Row> &rows, const Options &options)
{
    const auto at = [&](qsizetype n) -> const Row * {
        const auto it = std::find_if(rows.begin(), rows.end(), [n](const Row &r) { return r.rows == n; });
        return it == rows.end() ? nullptr : &*it;
    };
    const auto line = [](const char *what, const Row *r, double Row::*field, const char *target) {
        if (r)
            std::printf("  %-50s %6.2fx  (%7.2f ms, %lld names)   target %s\n", what, r->*field / r->simdjson, r->*field,
                        static_cast<long long>(r->names), target);
        else
            std::printf("  %-50s not measured                        target %s\n", what, target);
    };
    std::printf("\ntargets (ratio to one simdjson parse of the same log in this run):\n");
    const Row *heavy = at(100000);
    line("bytes unchanged, 100,000 rows", heavy, &Row::unchanged, "<= 0.1x");
    line("one row appended, 100,000 rows", heavy, &Row::appended, "<= 1.1x");
    line("last row updated, 100,000 rows", heavy, &Row::lastUpdated, "<= 1.1x");
    line("a duration edited in the middle, 100,000 rows", heavy, &Row::middleEdited, "<= 1.5x");
    line("a session renamed in the middle, 100,000 rows", heavy, &Row::renamed, "<= 2x");
    line("one row appended, 1,000,000 rows", at(1000000), &Row::appended, "<= 1.2x");
    double block = -1;
    for (const Row &r : rows)
        block = qMax(block, r.uiBlock);
    if (block >= 0)
        std::printf("  %-50s %7.2f ms (%d spinning threads)   target <= 8 ms\n",
                    "longest UI-thread block, up to 300,000 rows", block, options.spin);
    else
        std::printf("  %-50s not measured   target <= 8 ms\n", "longest UI-thread block, up to 300,000 rows");
}

// Where one recompute spends its time, step by step.
void printSteps(int repeats)
{
    const QDateTime now = QDateTime::currentDateTime();
    const BenchLive live;
    const auto log = SessionLog::load();
    const auto projects = PlannedProjectsStore::loadAll();
    const auto corrections = SessionAssignmentStore::loadAll();
    const auto context = TimeAggregator::Context::build(log, projects, corrections, live, now);
    std::printf("\nsteps of one recompute, period all, last log (ms):\n");
    std::printf("  look at an unchanged log   %8.3f\n", medianMs(repeats, [] { (void)SessionLog::load(); }));
    {
        QFile f(logPath());
        QByteArray bytes;
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        std::printf("  read the log               %8.3f\n", medianMs(repeats, [&] {
            QFile again(logPath());
            if (again.open(QIODevice::ReadOnly))
                (void)again.read(bytes.data(), bytes.size());
        }));
        std::printf("  decode the whole log       %8.3f\n", medianMs(repeats, [&] { (void)SessionLog::fromBytes(bytes); }));
    }
    std::printf("  planned projects           %8.3f\n", medianMs(repeats, [] { (void)PlannedProjectsStore::loadAll(); }));
    std::printf("  corrections                %8.3f\n", medianMs(repeats, [] { (void)SessionAssignmentStore::loadAll(); }));
    std::printf("  matching and binding       %8.3f\n", medianMs(repeats, [&] {
        (void)TimeAggregator::Context::build(log, projects, corrections, live, now);
    }));
    TimeAggregator::Context::Kept kept;
    (void)TimeAggregator::Context::build(log, projects, corrections, live, now, &kept);
    std::printf("  binding, matches kept      %8.3f\n", medianMs(repeats, [&] {
        (void)TimeAggregator::Context::build(log, projects, corrections, live, now, &kept);
    }));
    std::printf("  summary                    %8.3f\n", medianMs(repeats, [&] { (void)context.summary(Period::all, now); }));
    std::printf("  aggregate by projects      %8.3f\n", medianMs(repeats, [&] {
        (void)context.aggregate(Period::all, TimeGrouping::projects, now);
    }));
    std::printf("  aggregate by apps          %8.3f\n", medianMs(repeats, [&] {
        (void)context.aggregate(Period::all, TimeGrouping::apps, now);
    }));
    std::printf("  invoice ledger             %8.3f\n", medianMs(repeats, [] { (void)InvoiceLedger::load(); }));
}

qint64 statusKb(const char *field)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Run in a fresh process: the peak resident memory that decoding adds on top of the
// bytes already read.
int peakMemoryChild(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = f.readAll();
    malloc_trim(0);
    QFile clear(u"/proc/self/clear_refs"_s);
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return 3;
    clear.close();
    const qint64 before = statusKb("VmRSS:");
    const auto log = SessionLog::fromBytes(bytes);
    const qint64 peak = statusKb("VmHWM:");
    std::printf("%lld %lld %zu\n", static_cast<long long>(bytes.size()),
                static_cast<long long>((peak - before) * 1024), log->rows.size());
    return 0;
}

void printPeakMemory()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--peak-memory"_s, logPath()});
    child.waitForFinished(-1);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || parts.size() != 3) {
        std::printf("\npeak memory: not measured (exit %d)\n", child.exitCode());
        return;
    }
    const double fileBytes = parts[0].toDouble();
    const double peakBytes = parts[1].toDouble();
    std::printf("\npeak memory decoding %s rows: %.1f MB over a %.1f MB file (%.2fx the file size)\n",
                parts[2].constData(), peakBytes / 1e6, fileBytes / 1e6, peakBytes / fileBytes);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--peak-memory"_L1)
        return peakMemoryChild(args[2]);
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

    std::printf("load average at start: %s", loadAverage().constData());
    std::printf("dashboard recompute, period all, median of %d runs, ms; (x) = times one simdjson parse; "
                "UI block with %d spinning threads\n\n", options.repeats, options.spin);
    std::printf("%8s %6s %6s %8s | %15s | %15s | %15s | %15s | %15s | %17s | %s\n", "rows", "names", "MB", "simdjson",
                "unchanged", "appended", "last updated", "middle edited", "renamed", "first", "UI block");
    std::vector<Row> measured;
    const auto print = [&](const Row &r) {
        const auto cell = [&](double ms) { return u"%1 (%2x)"_s.arg(ms, 7, 'f', 2).arg(ms / r.simdjson, 5, 'f', 2); };
        std::printf("%8lld %6lld %6.1f %8.2f | %15s | %15s | %15s | %15s | %15s | %17s | %s\n",
                    static_cast<long long>(r.rows), static_cast<long long>(r.names), r.megabytes, r.simdjson,
                    qPrintable(cell(r.unchanged)), qPrintable(cell(r.appended)), qPrintable(cell(r.lastUpdated)),
                    qPrintable(cell(r.middleEdited)), qPrintable(cell(r.renamed)), qPrintable(cell(r.first)),
                    r.uiBlock < 0 ? "-" : qPrintable(QString::number(r.uiBlock, 'f', 2)));
        std::fflush(stdout);
    };
    for (const qsizetype rows : options.sizes) {
        if (rows == 100000 && !options.namesGiven)
            print(measure(rows, SessionLogGenerator::kSessionNameCount, options)); // the log the engine was first tuned on
        measured.push_back(measure(rows, options.names, options));
        print(measured.back());
    }
    printTargets(measured, options);
    std::printf("load average at end: %s", loadAverage().constData());

    printSteps(options.repeats);
    printPeakMemory();
    return 0;
}
