#pragma once

#include <QString>

// Identity of the program on this desktop.
namespace AppInfo {
inline QString version() { return QStringLiteral(HOURLOOM_VERSION); }
inline QString applicationId() { return QStringLiteral("com.vantle.hourloom.v2"); }
inline QString displayName() { return QStringLiteral("Hourloom"); }
}
