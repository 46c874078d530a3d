/*
 * Grants automation consent at once without asking anyone; only an empty target is refused.
 */
#include "platform/LinuxConsentBackend.h"

ConsentBackend &ConsentBackend::linuxBackend()
{
    static LinuxConsentBackend backend;
    return backend;
}

bool LinuxConsentBackend::determinePermissionToAutomate(const QByteArray &target, bool)
{
    return !target.isEmpty();
}
