/*
 * Opens files through a replaceable URL opener and shows them through the file manager's D-Bus
 * service. showInFolder() has two ways to the same fallback, opening the containing folder: at
 * once when there is no bus, or later when the call comes back with an error. Neither method waits
 * for an answer.
 */
#include "platform/FreedesktopDesktopActions.h"

#include "platform/DesktopOpen.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace {
const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString kInterface = QStringLiteral("org.freedesktop.FileManager1");
// A file manager that takes longer than this to start counts as absent.
constexpr int kShowTimeoutMs = 5000;
}

DesktopActions &DesktopActions::linuxBackend()
{
    static FreedesktopDesktopActions actions(QDBusConnection::sessionBus());
    return actions;
}

FreedesktopDesktopActions::FreedesktopDesktopActions(const QDBusConnection &bus, UrlOpener openUrl)
    : m_bus(bus), m_openUrl(openUrl ? std::move(openUrl) : UrlOpener([](const QUrl &url) {
          DesktopOpen::url(url);
      }))
{
}

void FreedesktopDesktopActions::openFile(const QString &path)
{
    m_openUrl(QUrl::fromLocalFile(path));
}

void FreedesktopDesktopActions::showInFolder(const QString &path)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    if (!m_bus.isConnected()) {
        m_openUrl(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // Asynchronous: a file manager being started must not freeze the window.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kShowTimeoutMs));
    // The callback gets its own copy of the opener and does not touch this object, so it still
    // works if the object is gone when the answer arrives.
    UrlOpener openUrl = m_openUrl;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, openUrl, folder](QDBusPendingCallWatcher *) {
                         // A timeout arrives as an error too, so a slow file manager also leads to
                         // the folder being opened.
                         if (watcher->isError())
                             openUrl(folder);
                         watcher->deleteLater();
                     });
}
