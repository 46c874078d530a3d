#include "platform/DesktopOpen.h"

#include <QDesktopServices>

#include <csignal>

namespace DesktopOpen {

bool url(const QUrl &url)
{
    // A process that never ignored the signal (a test) keeps what it had.
    const auto before = std::signal(SIGXFSZ, SIG_DFL);
    const bool opened = QDesktopServices::openUrl(url);
    std::signal(SIGXFSZ, before);
    return opened;
}

} // namespace DesktopOpen
