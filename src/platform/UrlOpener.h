#pragma once

#include "platform/PlatformLayer.h"

#include <QUrl>

// Hands an address to the desktop: a web page to the browser, "mailto:" to the mail
// program, a folder to the file manager. Fire and forget: the answer is not reported.
class UrlOpener : public PlatformLayer<UrlOpener>
{
public:
    virtual ~UrlOpener() = default;
    // An invalid or empty address is not handed on.
    virtual void open(const QUrl &url) = 0;

    // The desktop's list of programs started at login: the XDG autostart folder,
    // made first so the file manager can open it.
    static QUrl startupApplications();

    static UrlOpener &linuxBackend();
};
