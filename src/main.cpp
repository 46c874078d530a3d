#include "shell/ActivationTokenScope.h"
#include "shell/HourloomV2App.h"
#include "platform/AppInfo.h"
#include "shell/QuitDeadline.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ActivationTokenScope::keepLaunchToken();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HourloomV2"));
    QApplication::setApplicationVersion(AppInfo::version());
    QGuiApplication::setDesktopFileName(AppInfo::applicationId());

    HourloomV2App hourloom;
    if (hourloom.isSecondInstance())
        return 0;
    return QuitDeadline::finish(app.exec());
}
