#pragma once

#include <QList>

class QThreadPool;

// What the program may still wait for once its event loop has ended: the workers
// that decode and compute. Their results are no longer wanted and every file is
// written whole or not at all, so past a short wait the process ends without
// tearing down, instead of keeping the user waiting for a figure nobody will see.
// A worker must never outlive the statics it uses: every pool is waited for, or
// the process ends before any of them is destroyed.
namespace QuitDeadline {

constexpr int kWorkerWaitMs = 250;

// Waits at most kWorkerWaitMs in all for the pools' running workers; true when
// they all finished.
bool workersFinished(const QList<QThreadPool *> &pools);

// Returns `exitCode` when the workers finished in time; otherwise ends the process
// at once with it.
int finish(int exitCode, const QList<QThreadPool *> &pools);

}
