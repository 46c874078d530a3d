/*
 * Prints what the steps of a recompute cost in time and what decoding the log costs in memory. The
 * steps are timed in this process on the current data folder, as medians of repeated runs. Memory
 * is measured in a fresh process, so that what was allocated here does not count:
 * printPeakMemory() starts the program again with --peak-memory and parses the three numbers that
 * peakMemoryChild() prints.
 */
#include "TimeEngineProfile.h"

#include "BenchTiming.h"

#include "data/AppDataPaths.h"
#include "data/InvoiceRecord.h"
#include "data/PlannedProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "engine/SessionLog.h"
#include "engine/TimeAggregator.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <malloc.h>

#include <cstdio>

using namespace Qt::StringLiterals;

void TimeEngineProfile::printSteps(int repeats, const LiveSession &live)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Loaded once before the timing starts, so the first figure below is for a log that has
    // already been read.
    const auto log = SessionLog::load();
    const auto projects = PlannedProjectsStore::loadAll();
    const auto corrections = SessionAssignmentStore::loadAll();
    const auto context = TimeAggregator::Context::build(log, projects, corrections, live, now);
    std::printf("\nsteps of one recompute, period all, last log (ms):\n");
    std::printf("  look at an unchanged log   %8.3f\n", medianMs(repeats, [] { (void)SessionLog::load(); }));
    {
        QFile f(AppDataPaths::filePath(kSessionsFileName));
        QByteArray bytes;
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        std::printf("  read the log               %8.3f\n", medianMs(repeats, [&] {
            // Reads into the buffer filled above, so growing a buffer is not part of the figure.
            QFile again(AppDataPaths::filePath(kSessionsFileName));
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
    // The untimed first build fills `kept`; the timed ones then start with the matches already
    // there.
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

namespace {

// Takes the number from a line such as "VmRSS:   123456 kB", here 123456. Returns -1 when the file
// or the field is missing.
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

} // namespace

int TimeEngineProfile::peakMemoryChild(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = f.readAll();
    // Hands free heap pages back to the system; otherwise the decoder could reuse them and its use
    // would look smaller.
    malloc_trim(0);
    QFile clear(u"/proc/self/clear_refs"_s);
    // Writing 5 resets the peak (VmHWM) to the present resident size, so an earlier peak cannot
    // hide that of the decoding.
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return 3;
    // QFile buffers the byte, so the reset happens at the latest here and must come before the
    // first reading.
    clear.close();
    // The file's bytes are already in memory, so the difference is what decoding needs on top of
    // them.
    const qint64 before = statusKb("VmRSS:");
    const auto log = SessionLog::fromBytes(bytes);
    const qint64 peak = statusKb("VmHWM:");
    // File size and peak in bytes, then the row count; printPeakMemory() expects exactly these
    // three, split by single spaces.
    std::printf("%lld %lld %zu\n", static_cast<long long>(bytes.size()),
                static_cast<long long>((peak - before) * 1024), log->rows.size());
    return 0;
}

void TimeEngineProfile::printPeakMemory(const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--peak-memory"_s, path});
    child.waitForFinished(-1);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    // A child that never started prints nothing, which the count of parts catches.
    if (child.exitCode() != 0 || parts.size() != 3) {
        std::printf("\npeak memory: not measured (exit %d)\n", child.exitCode());
        return;
    }
    const double fileBytes = parts[0].toDouble();
    const double peakBytes = parts[1].toDouble();
    std::printf("\npeak memory decoding %s rows: %.1f MB over a %.1f MB file (%.2fx the file size)\n",
                parts[2].constData(), peakBytes / 1e6, fileBytes / 1e6, peakBytes / fileBytes);
}
