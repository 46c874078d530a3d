#include "shell/ActivationTokenScope.h"
#include "shell/AppContext.h"
#include "shell/HourloomV2App.h"
#include "platform/AppInfo.h"
#include "platform/FileSizeSignal.h"
#include "shell/QuitDeadline.h"
#include "models/LogEdits.h"

#include <QApplication>
#include <QThreadPool>

int main(int argc, char *argv[])
{
    FileSizeSignal::ignore();
    ActivationTokenScope::keepLaunchToken();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HourloomV2"));
    QApplication::setApplicationVersion(AppInfo::version());
    QGuiApplication::setDesktopFileName(AppInfo::applicationId());

    HourloomV2App hourloom;
    if (hourloom.isSecondInstance())
        return 0;
    const int exitCode = app.exec();
    // Quitting while the log is still being read: its worker uses statics that
    // would be destroyed under it on the way out.
    // An action cut short here is finished or undone at the next launch.
    return QuitDeadline::finish(exitCode, {QThreadPool::globalInstance(), &AppContext::process().sessionLog.pool(),
                                           &LogEdits::pool()});
}
