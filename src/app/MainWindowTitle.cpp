#include "app/MainWindowTitle.h"

#include "platform/AppInfo.h"

QString mainWindowTitle()
{
    return AppInfo::displayName() + QLatin1Char(' ') + AppInfo::version();
}
