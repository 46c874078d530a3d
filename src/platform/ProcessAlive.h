#pragma once

#include <QtGlobal>

// Whether a process of that number runs now (this one included), for names that carry
// the number of the run that made them. A number no process can have is none.
bool processAlive(qint64 pid);
