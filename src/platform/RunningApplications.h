#pragma once

#include "platform/PlatformLayer.h"

#include <QList>
#include <QString>

struct RunningApplication
{
    qint64 pid = 0;
    // Stands for the application's identifier: the Flatpak app id, else the
    // lower-cased base name of its executable.
    QString bundleIdentifier;
    QString executablePath;
};

// The current user's running programs.
class RunningApplications : public PlatformLayer<RunningApplications>
{
public:
    virtual ~RunningApplications() = default;
    virtual QList<RunningApplication> list() = 0; // in process-id order
    // A normal quit request; does not wait for the answer.
    virtual bool terminate(qint64 pid) = 0;

    static RunningApplications &linuxBackend();
};
