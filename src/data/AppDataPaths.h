#pragma once

#include <QString>

// Where every file of the program lives: $XDG_DATA_HOME/Hourloom. The location is
// computed once per process; the folder itself appears at the first write.
class AppDataPaths
{
public:
    static QString appSupportDir();             // absolute, no trailing slash; empty without a home
    static QString filePath(const QString &name); // name relative to the data folder
    static bool ensureSupportDir();

    // Tests point each case at a fresh folder; an empty path recomputes from the environment.
    static void setDirForTesting(const QString &dir);
};
