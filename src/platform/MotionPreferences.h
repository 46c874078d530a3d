#pragma once

#include "platform/PlatformLayer.h"

#include <QObject>

// Whether the desktop asks for reduced motion. Motion stays on until the desktop
// says otherwise, and when nobody answers.
class MotionPreferences : public QObject, public PlatformLayer<MotionPreferences>
{
    Q_OBJECT
public:
    virtual bool reduceMotion() const = 0;
    // Starts listening; safe to call more than once.
    virtual void start() = 0;

    static MotionPreferences &linuxBackend();

Q_SIGNALS:
    // Emitted only when `reduceMotion()` changes.
    void changed();
};
