#pragma once

#include "platform/PlatformLayer.h"

#include <QByteArray>

// Permission to automate another application. May block while the user is asked,
// so it is never called on the UI thread.
class ConsentBackend : public PlatformLayer<ConsentBackend>
{
public:
    virtual ~ConsentBackend() = default;
    // `target` is the application's identifier in UTF-8. True when allowed.
    virtual bool determinePermissionToAutomate(const QByteArray &target, bool askUserIfNeeded) = 0;

    static ConsentBackend &linuxBackend();
};
