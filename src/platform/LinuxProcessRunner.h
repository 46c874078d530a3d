#pragma once

#include "platform/ProcessRunner.h"

// QProcess without a shell; a child still running at the deadline is killed.
class LinuxProcessRunner : public ProcessRunner
{
public:
    ProcessResult run(const QString &program, const QStringList &arguments,
                      int timeoutMs = kDefaultTimeoutMs) override;
};
