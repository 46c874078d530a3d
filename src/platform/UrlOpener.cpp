/*
 * Drops invalid or empty addresses, passes the rest to DesktopOpen, and builds the address of the
 * autostart folder.
 */
#include "platform/UrlOpener.h"

#include "platform/DesktopOpen.h"

#include <QDir>
#include <QStandardPaths>

namespace {

class DesktopUrlOpener : public UrlOpener
{
public:
    void open(const QUrl &url) override
    {
        if (url.isValid() && !url.isEmpty())
            DesktopOpen::url(url);
    }
};

}

QUrl UrlOpener::startupApplications()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart");
    // Succeeds when the folder already exists; the result is ignored, so the address comes back
    // either way.
    QDir().mkpath(folder);
    return QUrl::fromLocalFile(folder);
}

UrlOpener &UrlOpener::linuxBackend()
{
    static DesktopUrlOpener opener;
    return opener;
}
