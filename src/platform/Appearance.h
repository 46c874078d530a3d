#pragma once

#include <QString>
#include <QStringView>

// The two appearances every adaptive colour has a value for.
enum class Appearance { light, dark };

namespace AppearanceInfo {
// "dark" or "light".
QString name(Appearance appearance);
// The best match of a named appearance among the two: only "dark" is dark, so any
// name we do not know (a high-contrast variant, a typo, nothing) draws light.
Appearance bestMatch(QStringView name);
}
