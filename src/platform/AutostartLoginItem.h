#pragma once

#include "platform/LoginItem.h"

// An XDG autostart entry, $XDG_CONFIG_HOME/autostart/com.vantle.hourloom.v2.desktop.
// An entry that exists counts as registered even when the user switched it off
// in the desktop's settings: that choice is theirs and is never written over.
class AutostartLoginItem : public LoginItem
{
public:
    ServiceStatus status() override;
    ServiceOutcome registerItem() override;

    static QString entryPath();
    // The program to start: the AppImage when running from one, else this executable.
    static QString programPath();
    static QByteArray entryText(const QString &program);
};
