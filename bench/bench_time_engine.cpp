// The time engine against one simdjson parse of the same session log, in the same
// run, for logs of 1,000 to 300,000 rows:
//
//   bench_time_engine [--repeats N] [--rows 1000,10000,100000,300000]
//
// Every figure is the median of N runs (default 15), in milliseconds, of one
// dashboard recompute (summary, both aggregates and next steps from one reading of
// the files) as the dashboard's model runs it:
//   unchanged     the log's bytes are the same as at the last recompute;
//   appended      the tracker appended one row;
//   last updated  the tracker changed the last row's duration;
//   middle edited a row in the middle changed, so half the log is read again;
//   first         the first recompute in a fresh process;
//   UI block      the longest gap between the ticks of a 1 ms timer on the UI thread
//                 while the model computes every one of the cases above on its worker.
// Then the steps of one recompute and the peak memory of decoding the largest log.

#include "SessionLogGenerator.h"

#include "data/AppDataPaths.h"
#include "data/InvoiceRecord.h"
#include "data/PlannedProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "engine/SessionLog.h"
#include "engine/TimeAggregator.h"
#include "models/DashboardData.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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
    double megabytes = 0;
    double simdjson = 0;
    double unchanged = 0;
    double appended = 0;
    double lastUpdated = 0;
    double middleEdited = 0;
    double first = 0;
    double uiBlock = 0;
};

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

Row measure(qsizetype rows, int repeats)
{
    const QDateTime now = QDateTime::currentDateTime();
    const GeneratedFolder folder = SessionLogGenerator::generate(rows, now.date());
    writeFolder(folder);
    SessionLog::forgetReuse();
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

    DashboardData model(Period::all, live);
    model.refresh();
    QEventLoop settle;
    QObject::connect(&model, &DashboardData::fullApplied, &settle, &QEventLoop::quit);
    settle.exec();
    std::vector<std::function<QByteArray(int)>> writes{
        [&](int) { return bytes; },
        [&](int i) { return appended(bytes, i); },
        [&](int i) { return durationChanged(bytes, bytes.size(), i); },
        [&](int i) { return durationChanged(bytes, bytes.size() / 2, i); }};
    for (const auto &write : writes) {
        for (int i = 0; i < qMax(3, repeats / 3); ++i) {
            bytes = write(i);
            writeLog(bytes);
            r.uiBlock = qMax(r.uiBlock, uiBlockMs(model));
        }
    }
    SessionLog::forgetReuse();
    r.uiBlock = qMax(r.uiBlock, uiBlockMs(model)); // and a recompute that decodes the whole log
    return r;
}

// Where one recompute over an unchanged log spends its time, step by step.
void printSteps(int repeats)
{
    const QDateTime now = QDateTime::currentDateTime();
    const BenchLive live;
    const auto log = SessionLog::load();
    const auto projects = PlannedProjectsStore::loadAll();
    const auto corrections = SessionAssignmentStore::loadAll();
    const auto context = TimeAggregator::Context::build(log, projects, corrections, live, now);
    std::printf("\nsteps of one recompute over an unchanged log, period all, last log (ms):\n");
    std::printf("  read and compare the log   %8.3f\n", medianMs(repeats, [] { (void)SessionLog::load(); }));
    {
        QFile f(logPath());
        QByteArray bytes;
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        std::printf("  decode the whole log       %8.3f\n", medianMs(repeats, [&] { (void)SessionLog::fromBytes(bytes); }));
    }
    std::printf("  planned projects           %8.3f\n", medianMs(repeats, [] { (void)PlannedProjectsStore::loadAll(); }));
    std::printf("  corrections                %8.3f\n", medianMs(repeats, [] { (void)SessionAssignmentStore::loadAll(); }));
    std::printf("  matching and binding       %8.3f\n", medianMs(repeats, [&] {
        (void)TimeAggregator::Context::build(log, projects, corrections, live, now);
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
    int repeats = 15;
    if (const auto i = args.indexOf(u"--repeats"_s); i > 0 && i + 1 < args.size())
        repeats = qMax(1, args[i + 1].toInt());
    QList<qsizetype> sizes{1000, 10000, 100000, 300000};
    if (const auto i = args.indexOf(u"--rows"_s); i > 0 && i + 1 < args.size()) {
        sizes.clear();
        for (const QString &n : args[i + 1].split(u','))
            sizes.append(n.toLongLong());
    }

    // A private data folder: the benchmark never reads or writes the user's own. The
    // child processes inherit it.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(u"data"_s).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toLocal8Bit());

    std::printf("dashboard recompute, period all, median of %d runs, ms; (x) = times one simdjson parse\n\n", repeats);
    std::printf("%8s %6s %8s | %15s | %15s | %15s | %15s | %15s | %s\n", "rows", "MB", "simdjson", "unchanged",
                "appended", "last updated", "middle edited", "first", "UI block");
    for (const qsizetype rows : sizes) {
        const Row r = measure(rows, repeats);
        const auto cell = [&](double ms) { return u"%1 (%2x)"_s.arg(ms, 7, 'f', 2).arg(ms / r.simdjson, 5, 'f', 2); };
        std::printf("%8lld %6.1f %8.2f | %15s | %15s | %15s | %15s | %15s | %.2f\n", static_cast<long long>(r.rows),
                    r.megabytes, r.simdjson, qPrintable(cell(r.unchanged)), qPrintable(cell(r.appended)),
                    qPrintable(cell(r.lastUpdated)), qPrintable(cell(r.middleEdited)), qPrintable(cell(r.first)),
                    r.uiBlock);
    }
    std::printf("\ntargets at 100,000 rows: unchanged <= 1.2x, appended and last updated <= 1.5x, "
                "middle edited <= 3x; UI block <= 8 ms at every size\n");

    printSteps(repeats);
    printPeakMemory();
    return 0;
}
