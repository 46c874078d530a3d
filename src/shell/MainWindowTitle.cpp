/*
 * Joins the program's name and its version into one string.
 */
#include "shell/MainWindowTitle.h"

#include "shell/HourloomV2App.h"

QString mainWindowTitle()
{
    return QStringLiteral("Hourloom ") + HourloomV2App::appVersion();
}
