#pragma once

#include <QUrl>

// Hands an address to the desktop through QDesktopServices, with SIGXFSZ at its
// default for the length of the call. The program ignores the signal (see
// FileSizeSignal), and Qt starts the desktop's opener (xdg-open, then the browser or
// the viewer) inside the call, where no child modifier reaches: an ignored signal
// would pass on across exec to whatever the user opens.
namespace DesktopOpen {

bool url(const QUrl &url);

} // namespace DesktopOpen
