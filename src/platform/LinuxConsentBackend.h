#pragma once

#include "platform/ConsentBackend.h"

// Linux asks no such question: every target is allowed at once.
class LinuxConsentBackend : public ConsentBackend
{
public:
    bool determinePermissionToAutomate(const QByteArray &target, bool askUserIfNeeded) override;
};
