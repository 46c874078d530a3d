#pragma once

#include "platform/PlatformLayer.h"

#include <QObject>

// Whether one of the program's windows is the active one on the desktop; ambient
// animation rests while it is not.
class SceneActivity : public QObject, public PlatformLayer<SceneActivity>
{
    Q_OBJECT
public:
    virtual bool active() const = 0;

    static SceneActivity &linuxBackend();

Q_SIGNALS:
    void changed();
};
