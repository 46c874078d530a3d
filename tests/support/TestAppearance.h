#pragma once

#include "platform/SystemColorScheme.h"
#include "style/AppAppearance.h"

// One program-wide appearance for a test binary, following whatever colour-scheme
// layer is in place when it is first asked for.
inline AppAppearance &testAppearance()
{
    static AppAppearance appearance(SystemColorScheme::shared());
    return appearance;
}
