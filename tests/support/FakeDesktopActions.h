#pragma once

#include "platform/DesktopActions.h"

#include <QStringList>

// Stands in for the desktop: notes every file it is asked to open or show.
class FakeDesktopActions : public DesktopActions
{
public:
    void openFile(const QString &path) override { opened << path; }
    void showInFolder(const QString &path) override { shown << path; }

    QStringList opened;
    QStringList shown;
};
