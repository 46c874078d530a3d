#pragma once

#include <QLoggingCategory>

// The moments a user waits for (the main window on screen, the Dashboard's figures),
// logged for the whole-program benchmark as "<moment> <ms>" under "hourloom.timing".
// Off unless QT_LOGGING_RULES="hourloom.timing.debug=true": then the measuring costs
// nothing at all, since qCDebug evaluates nothing for a category that is off.
Q_DECLARE_LOGGING_CATEGORY(lcTiming)

namespace TimingLog {
// Milliseconds since the kernel started this process, so that loading the libraries
// counts too. The start is known to the kernel's clock tick (10 ms): a moment reads
// up to one tick late, never early.
qint64 sinceProcessStart();
// The same for another process (a measurer outside the program); -1 when it is gone.
qint64 sinceStartOf(qint64 pid);
}
