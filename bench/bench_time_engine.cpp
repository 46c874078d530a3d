// Times one dashboard recompute of the time engine against one simdjson parse of
// the same session log, for logs of 1,000, 10,000 and 100,000 rows, and measures
// the peak memory of decoding the largest log.
//
//   bench_time_engine [--repeats N]
//
// Every figure is the median of N runs (default 15). "entries" runs the dashboard's
// four calls as they are (summary, aggregate by projects, aggregate by apps, next
// steps), each loading its own context; "snapshot" loads once for all four. "warm"
// reuses the decode of unchanged bytes; "cold" follows a change of one byte of the
// log, as after a tracker write, and decodes it anew.

#include "BenchTiming.h"
#include "SessionLogGenerator.h"

#include "data/AppDataPaths.h"
#include "platform/AtomicFile.h"
#include "data/InvoiceRecord.h"
#include "data/PlannedProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "engine/SessionLog.h"
#include "engine/TimeAggregator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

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

struct Row
{
    qsizetype rows = 0;
    double megabytes = 0;
    double simdjsonMs = 0;
    double qjsonMs = 0;
    double entriesWarm[2] = {};
    double snapshotWarm[2] = {};
    double snapshotCold[2] = {};
};

Row measure(qsizetype rows, int repeats)
{
    const QDateTime now = QDateTime::currentDateTime();
    const GeneratedFolder folder = SessionLogGenerator::generate(rows, now.date());
    writeFolder(folder);
    Row r;
    r.rows = rows;
    r.megabytes = double(folder.sessions.size()) / 1e6;

    simdjson::dom::parser parser;
    const simdjson::padded_string padded(folder.sessions.constData(), size_t(folder.sessions.size()));
    r.simdjsonMs = medianMs(repeats, [&] {
        simdjson::dom::element doc;
        if (parser.parse(padded).get(doc) != simdjson::SUCCESS)
            qFatal("simdjson rejected the log");
    });
    r.qjsonMs = medianMs(qMax(3, repeats / 3), [&] { (void)QJsonDocument::fromJson(folder.sessions); });

    const BenchLive live;
    const Period periods[] = {Period::month, Period::all};
    for (int i = 0; i < 2; ++i) {
        const Period p = periods[i];
        SessionLog::forgetReuse();
        TimeAggregator::recompute(p, TimeGrouping::apps, now, live); // first decode, not timed
        r.entriesWarm[i] = medianMs(repeats, [&] {
            (void)TimeAggregator::summary(p, now, live);
            (void)TimeAggregator::aggregate(p, TimeGrouping::projects, now, live);
            (void)TimeAggregator::aggregate(p, TimeGrouping::apps, now, live);
            (void)TimeAggregator::nextSteps(live);
        });
        r.snapshotWarm[i] = medianMs(repeats, [&] { (void)TimeAggregator::recompute(p, TimeGrouping::apps, now, live); });
        // As after a tracker write: the file's bytes change, the decode cannot be reused.
        QByteArray changed = folder.sessions;
        std::vector<double> cold;
        for (int k = 0; k < qMax(3, repeats / 3); ++k) {
            changed[changed.lastIndexOf("\"duration\": ") + 12] = char('1' + k % 9);
            if (!AtomicFile::write(AppDataPaths::filePath(kSessionsFileName), changed))
                qFatal("cannot write the log");
            cold.push_back(medianMs(1, [&] { (void)TimeAggregator::recompute(p, TimeGrouping::apps, now, live); }));
        }
        std::sort(cold.begin(), cold.end());
        r.snapshotCold[i] = cold[cold.size() / 2];
        writeFolder(folder);
    }
    return r;
}

// Where one warm snapshot recompute spends its time, step by step.
void printSteps(int repeats)
{
    const QDateTime now = QDateTime::currentDateTime();
    const BenchLive live;
    (void)SessionLog::load();
    const auto log = SessionLog::load();
    const auto projects = PlannedProjectsStore::loadAll();
    const auto corrections = SessionAssignmentStore::loadAll();
    const auto context = TimeAggregator::Context::build(log, projects, corrections, live, now);
    std::printf("\nsteps of one warm snapshot recompute, period all, last log:\n");
    std::printf("  read and compare the log   %8.3f\n", medianMs(repeats, [] { (void)SessionLog::load(); }));
 {
        QFile f(AppDataPaths::filePath(kSessionsFileName));
        QByteArray bytes;
        std::printf("  (cold) readAll into fresh memory, which load() avoids %8.3f\n", medianMs(repeats, [&] {
            f.open(QIODevice::ReadOnly);
            bytes = f.readAll();
            f.close();
        }));
        std::printf("  (cold) decode the log      %8.3f\n", medianMs(repeats, [&] { (void)SessionLog::fromBytes(bytes); }));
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--peak-memory"_L1)
        return peakMemoryChild(args[2]);
    int repeats = 15;
    if (const auto i = args.indexOf(u"--repeats"_s); i > 0 && i + 1 < args.size())
        repeats = qMax(1, args[i + 1].toInt());

    // A private data folder: the benchmark never reads or writes the user's own.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(u"data"_s).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toLocal8Bit());

    std::printf("time engine, median of %d runs, milliseconds (period month | all)\n\n", repeats);
    std::printf("%8s %7s %9s %9s | %17s | %17s | %17s | %s\n", "rows", "MB", "simdjson", "QJsonDoc",
                "entries warm", "snapshot warm", "snapshot cold", "warm snapshot / simdjson (all)");
    for (const qsizetype rows : {qsizetype(1000), qsizetype(10000), qsizetype(100000)}) {
        const Row r = measure(rows, repeats);
        std::printf("%8lld %7.2f %9.3f %9.3f | %7.3f | %7.3f | %7.3f | %7.3f | %7.3f | %7.3f | %.2fx\n",
                    static_cast<long long>(r.rows), r.megabytes, r.simdjsonMs, r.qjsonMs, r.entriesWarm[0],
                    r.entriesWarm[1], r.snapshotWarm[0], r.snapshotWarm[1], r.snapshotCold[0], r.snapshotCold[1],
                    r.snapshotWarm[1] / r.simdjsonMs);
    }

    printSteps(repeats);

    // The largest log is on disk now; decode it once more in a fresh process.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {u"--peak-memory"_s, AppDataPaths::filePath(kSessionsFileName)});
    child.waitForFinished(-1);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || parts.size() != 3) {
        std::printf("\npeak memory: not measured (exit %d)\n", child.exitCode());
        return 1;
    }
    const double fileBytes = parts[0].toDouble();
    const double peakBytes = parts[1].toDouble();
    std::printf("\npeak memory decoding %s rows: %.1f MB over a %.1f MB file (%.2fx the file size)\n",
                parts[2].constData(), peakBytes / 1e6, fileBytes / 1e6, peakBytes / fileBytes);
    return 0;
}
