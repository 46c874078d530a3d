#pragma once

#include <QString>

class LiveSession;

// Where one recompute of the data folder's log spends its time, and the memory its
// decode takes, for bench_time_engine.
namespace TimeEngineProfile {

// The steps of one recompute, period all, each the median of `repeats` runs.
void printSteps(int repeats, const LiveSession &live);
// The peak memory that decoding the log adds on top of its bytes, measured in a
// fresh process: this program run again with "--peak-memory <path>".
void printPeakMemory(const QString &path);
// That fresh process's part; prints "<file bytes> <peak bytes> <rows>".
int peakMemoryChild(const QString &path);

} // namespace TimeEngineProfile
