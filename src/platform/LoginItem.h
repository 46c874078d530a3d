#pragma once

#include "platform/PlatformLayer.h"
#include "platform/UserServices.h"

// The main program's own start at login.
class LoginItem : public PlatformLayer<LoginItem>
{
public:
    virtual ~LoginItem() = default;
    virtual ServiceStatus status() = 0; // Enabled or NotRegistered
    virtual ServiceOutcome registerItem() = 0;

    static LoginItem &linuxBackend();
};
