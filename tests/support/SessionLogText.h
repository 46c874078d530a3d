#pragma once

#include "engine/SessionLog.h"

#include <QStringList>

// A log read back as texts, whatever order its texts were interned in: two reads of
// the same bytes compare equal through it even when they interned differently.
QStringList describe(const SessionLog &log);
