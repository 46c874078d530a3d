#pragma once

#include <QString>

// A duration as every screen writes it: whole hours, then the whole minutes left as
// two digits ("2h 05m"), both truncated toward zero as C division does, leftover
// seconds dropped; hours have no upper bound.
QString formatHM(qint64 seconds);
