#pragma once

#include "BenchUiBlock.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

// The figures of one log in bench_time_engine, in milliseconds.
struct EngineRow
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
    std::optional<UiBlock> uiBlock; // measured up to 300,000 rows
};

namespace TimeEngineReport {

// /proc/loadavg as it reads.
QByteArray loadAverage();
void printHeader(int repeats, int spin);
void printRow(const EngineRow &row);
// Every target at 100,000 rows, and at 1,000,000 for the appended row, as a ratio to
// one simdjson parse of the same log in the same run; the UI block up to 300,000.
void printTargets(const std::vector<EngineRow> &rows, int spin);

} // namespace TimeEngineReport
