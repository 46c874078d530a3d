#pragma once

#include "platform/RunningApplications.h"

// Reads /proc: the user's own processes that have an executable.
class ProcRunningApplications : public RunningApplications
{
public:
    QList<RunningApplication> list() override;
    bool terminate(qint64 pid) override;

    // "name=" of the [Application] group of a .flatpak-info text.
    static QString flatpakAppId(const QByteArray &flatpakInfo);
};
