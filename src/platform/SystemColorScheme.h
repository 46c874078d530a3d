#pragma once

#include "platform/Appearance.h"
#include "platform/PlatformLayer.h"

#include <QObject>

// The desktop's own light or dark preference, which the "system" theme follows
// live. Light until the desktop says otherwise, and light when nobody answers.
class SystemColorScheme : public QObject, public PlatformLayer<SystemColorScheme>
{
    Q_OBJECT
public:
    virtual Appearance current() const = 0;
    // Starts listening; safe to call more than once.
    virtual void start() = 0;

    static SystemColorScheme &linuxBackend();

Q_SIGNALS:
    // Emitted only when `current()` changes.
    void changed();
};
