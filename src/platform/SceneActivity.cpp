/*
 * Takes the answer from Qt's application state on each call and passes that state's change signal
 * on as changed().
 */
#include "platform/SceneActivity.h"

#include <QGuiApplication>

namespace {

class ApplicationStateActivity : public SceneActivity
{
public:
    ApplicationStateActivity()
    {
        // With no QGuiApplication yet, nothing is connected and changed() stays silent, even if
        // one is created later.
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            connect(app, &QGuiApplication::applicationStateChanged, this, &SceneActivity::changed);
    }

    bool active() const override
    {
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
            && QGuiApplication::applicationState() == Qt::ApplicationActive;
    }
};

}

SceneActivity &SceneActivity::linuxBackend()
{
    static ApplicationStateActivity backend;
    return backend;
}
