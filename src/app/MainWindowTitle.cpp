/*
 * Joins the program's name and its version into the window title.
 */
#include "app/MainWindowTitle.h"

#include "app/HourloomV2App.h"

QString mainWindowTitle()
{
    return QStringLiteral("Hourloom ") + HourloomV2App::appVersion();
}
