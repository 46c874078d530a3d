#pragma once

#include "tracker/CoreStatusState.h"

#include <QByteArray>
#include <QString>

// ".core_status.json", the tracker's heartbeat: read whole, never written here.
namespace CoreStatusFile {

inline const QString kFileName = QStringLiteral(".core_status.json");
constexpr qint64 kStaleAfterMs = 30000; // older than this (strictly) is not running
constexpr qint64 kMaxBytes = 64 * 1024; // a few hundred bytes in practice

struct Reading
{
    CoreStatusState state;
    int pendingIdleSeconds = 0;
};

// `nowMs`: the present in milliseconds since the epoch.
Reading parse(const QByteArray &bytes, qint64 nowMs);
Reading read(qint64 nowMs);

} // namespace CoreStatusFile
