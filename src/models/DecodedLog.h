#pragma once

#include "engine/SessionLog.h"

#include <QString>
#include <memory>
#include <optional>

// One reading of "sessions.json" as every screen shares it: immutable once made, so
// workers may derive from it while the UI thread holds it. Whether the file could be
// read travels with it, so that an unreadable log is never mistaken for an empty one.
struct DecodedLog
{
    quint64 version = 0; // 0 before the first reading; any later reading that differs counts up
    std::shared_ptr<const SessionLog> log = std::make_shared<const SessionLog>();
    // Why the file could not be read; none when it was read, or when there is none.
    std::optional<QString> failure;

    bool ready() const { return version > 0; }
    bool readable() const { return !failure.has_value(); }
    // The sentence a screen shows above its empty value.
    static QString notice(const QString &failure);
};
