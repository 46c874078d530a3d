/*
 * Prints the time engine benchmark's results to stdout as a table and then a list of targets. A
 * caller prints the header once, one row per measured log, and finally the targets from the
 * collected rows. Table and targets both divide a row's times by that same row's simdjson time, so
 * the ratios compare work on the same log. The targets are printed as text beside the measured
 * figures; nothing here compares the two or reports a pass or failure.
 */
#include "TimeEngineReport.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

QByteArray TimeEngineReport::loadAverage()
{
    // The fallback ends in a newline, as the real file does, so a caller can print either result
    // the same way.
    QFile f(u"/proc/loadavg"_s);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unknown\n");
}

void TimeEngineReport::printHeader(int repeats, int spin)
{
    std::printf("dashboard recompute, period all, median of %d runs, ms; (x) = times one simdjson parse; "
                "UI block with %d spinning threads\n\n", repeats, spin);
    std::printf("%8s %6s %6s %8s | %15s | %15s | %15s | %15s | %15s | %17s | %s\n", "rows", "names", "MB", "simdjson",
                "unchanged", "appended", "last updated", "middle edited", "renamed", "first", "UI block");
}

void TimeEngineReport::printRow(const EngineRow &r)
{
    // Formats a time with its ratio to this row's parse: 1.5 ms against a 30 ms parse gives 1.50
    // and 0.05x.
    const auto cell = [&](double ms) { return u"%1 (%2x)"_s.arg(ms, 7, 'f', 2).arg(ms / r.simdjson, 5, 'f', 2); };
    // The byte arrays behind qPrintable are temporaries that live until the end of this full
    // expression, so the pointers stay valid while printf reads them.
    std::printf("%8lld %6lld %6.1f %8.2f | %15s | %15s | %15s | %15s | %15s | %17s | %s\n",
                static_cast<long long>(r.rows), static_cast<long long>(r.names), r.megabytes, r.simdjson,
                qPrintable(cell(r.unchanged)), qPrintable(cell(r.appended)), qPrintable(cell(r.lastUpdated)),
                qPrintable(cell(r.middleEdited)), qPrintable(cell(r.renamed)), qPrintable(cell(r.first)),
                r.uiBlock ? qPrintable(u"%1 (%2 wait)"_s.arg(r.uiBlock->ms, 0, 'f', 2).arg(r.uiBlock->waitingMs, 0, 'f', 2)) : "-");
    // Stdout is fully buffered when it goes to a pipe or a file; flushing shows each row as soon
    // as its log is done.
    std::fflush(stdout);
}

void TimeEngineReport::printTargets(const std::vector<EngineRow> &rows, int spin)
{
    // Matches the row count exactly, so a log of 99,999 rows doesn't count as 100,000. The pointer
    // refers into the caller's vector, and is null when no row has that size.
    const auto at = [&](qsizetype n) -> const EngineRow * {
        const auto it = std::find_if(rows.begin(), rows.end(), [n](const EngineRow &r) { return r.rows == n; });
        return it == rows.end() ? nullptr : &*it;
    };
    // The member pointer picks which figure to report: appended at 33 ms over a 30 ms parse prints
    // 1.10x. A null row keeps its line in the list, marked as not measured.
    const auto line = [](const char *what, const EngineRow *r, double EngineRow::*field, const char *target) {
        if (r)
            std::printf("  %-50s %6.2fx  (%7.2f ms, %lld names)   target %s\n", what, r->*field / r->simdjson, r->*field,
                        static_cast<long long>(r->names), target);
        else
            std::printf("  %-50s not measured                        target %s\n", what, target);
    };
    std::printf("\ntargets (ratio to one simdjson parse of the same log in this run):\n");
    const EngineRow *heavy = at(100000);
    line("bytes unchanged, 100,000 rows", heavy, &EngineRow::unchanged, "<= 0.1x");
    line("one row appended, 100,000 rows", heavy, &EngineRow::appended, "<= 1.1x");
    line("last row updated, 100,000 rows", heavy, &EngineRow::lastUpdated, "<= 1.1x");
    line("a duration edited in the middle, 100,000 rows", heavy, &EngineRow::middleEdited, "<= 1.5x");
    line("a session renamed in the middle, 100,000 rows", heavy, &EngineRow::renamed, "<= 2x");
    line("one row appended, 1,000,000 rows", at(1000000), &EngineRow::appended, "<= 1.2x");
    // Stays empty until a row with a UI block turns up, which keeps "not measured" apart from a
    // measured zero.
    std::optional<UiBlock> block;
    for (const EngineRow &r : rows) {
        if (!r.uiBlock)
            continue;
        if (!block)
            block.emplace();
        block->keepLonger(*r.uiBlock);
    }
    if (block) {
        std::printf("  %-50s %7.2f ms (%d spinning threads)   target <= 8 ms\n",
                    "longest UI-thread block, up to 300,000 rows", block->ms, spin);
        std::printf("  %-50s %7.2f ms on a CPU, %.2f ms waiting for one\n", "  of which", block->runningMs,
                    block->waitingMs);
        std::printf("  %-50s %7.2f ms   target <= 4 ms\n", "longest apply of a result, up to 300,000 rows",
                    block->longestApplyMs);
    } else
        std::printf("  %-50s not measured   target <= 8 ms\n", "longest UI-thread block, up to 300,000 rows");
}

