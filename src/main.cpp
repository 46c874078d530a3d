#include "shell/ActivationTokenScope.h"
#include "shell/HourloomV2App.h"
#include "platform/AppInfo.h"
#include "shell/QuitDeadline.h"

#include <QApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char *argv[])
{
#ifdef __GLIBC__
    // Large blocks (a read log, a list of every row) always get memory of their own,
    // given back when freed. Left to itself, glibc raises this bar to the largest block
    // freed so far, and the next such block then stays in the heap after it is freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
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
