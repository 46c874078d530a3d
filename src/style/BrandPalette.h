#pragma once

#include "platform/Appearance.h"

#include <QPalette>

// The brand colours as a palette, so that stock controls (fields, lists, scroll
// bars, dialogs) sit on the same surfaces as the painted screens.
namespace BrandPalette {
QPalette make(Appearance appearance);
}
