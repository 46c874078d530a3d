#include "shell/HourloomV2App.h"
#include "platform/AppInfo.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HourloomV2"));
    // What window titles end with, and what an untitled sheet is called.
    QApplication::setApplicationDisplayName(QStringLiteral("Hourloom"));
    QApplication::setApplicationVersion(AppInfo::version());
    QGuiApplication::setDesktopFileName(AppInfo::applicationId());

    HourloomV2App hourloom;
    if (hourloom.isSecondInstance())
        return 0;
    return app.exec();
}
