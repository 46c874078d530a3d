#pragma once

#include "shell/AppServices.h"

#include <QStringList>

#include <functional>

// App services that only note what was asked of them, in order, by name.
class RecordingAppServices
{
public:
    QStringList calls;
    bool acceptMove = false;
    bool agentEnabled = false;
    AppServices::ResponseHandler responseHandler;
    // Runs inside the named call, to look at the world at that moment.
    std::function<void(const QString &)> during;

    AppServices services();
};
