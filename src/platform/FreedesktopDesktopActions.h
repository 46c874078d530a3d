#pragma once

#include "platform/DesktopActions.h"

#include <QDBusConnection>
#include <QUrl>
#include <functional>

// Opens through the desktop's URL handler. Shows a file through the file manager's
// org.freedesktop.FileManager1.ShowItems; when no file manager answers, opens the
// file's folder instead.
class FreedesktopDesktopActions : public DesktopActions
{
public:
    using UrlOpener = std::function<void(const QUrl &)>;

    explicit FreedesktopDesktopActions(const QDBusConnection &bus, UrlOpener openUrl = {});

    void openFile(const QString &path) override;
    void showInFolder(const QString &path) override;

private:
    QDBusConnection m_bus;
    UrlOpener m_openUrl;
};
