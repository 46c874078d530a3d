#pragma once

#include <QString>

// Whole hours and the remaining whole minutes of a number of seconds, "2h 05m".
// Both parts are cut toward zero, so leftover seconds are dropped (and a negative
// span reads as the C division gives it: -90 s is "0h -1m").
QString formatHM(qint64 seconds);
