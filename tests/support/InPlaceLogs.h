#pragma once

#include "models/SessionLogService.h"

// A log service that reads and derives on the calling thread, so that a model's
// refresh has its figures when it returns. Checks of the worker build their own.
class InPlaceLogs : public SessionLogService
{
public:
    InPlaceLogs() : SessionLogService(nullptr, Mode::inPlace) {}
};
