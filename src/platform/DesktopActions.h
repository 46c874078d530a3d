#pragma once

#include "platform/PlatformLayer.h"

#include <QString>

// Handing a file to the desktop: open it with its default application, or show it
// selected in the file manager. Neither reports an outcome; the desktop answers
// for itself.
class DesktopActions : public PlatformLayer<DesktopActions>
{
public:
    virtual ~DesktopActions() = default;
    virtual void openFile(const QString &path) = 0;
    virtual void showInFolder(const QString &path) = 0;

    static DesktopActions &linuxBackend();
};
