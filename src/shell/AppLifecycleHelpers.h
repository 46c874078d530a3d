#pragma once

// Launch-time housekeeping on how the program was installed.
namespace AppLifecycleHelpers {

// Downloads carry no quarantine mark on this platform, so there is never
// anything to strip; the step completes at once.
inline void stripOwnQuarantineIfNeeded() {}

}
