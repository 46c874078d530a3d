#pragma once

#include <QString>

// Whole hours, then the minutes left over as two digits, both by C integer
// division, so leftover seconds are dropped: 3,725 s read "1h 02m", 7,530 s "2h 05m"
// and −90 s "0h -1m". Every screen writes durations this way.
QString formatHM(qint64 seconds);
