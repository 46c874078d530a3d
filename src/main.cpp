#include "app/MainWindowTitle.h"
#include "platform/AppInfo.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HourloomV2"));
    QApplication::setApplicationVersion(AppInfo::version());
    QGuiApplication::setDesktopFileName(AppInfo::applicationId());

    QWidget window;
    window.setWindowTitle(mainWindowTitle());
    window.resize(1180, 720);
    window.show();
    return app.exec();
}
