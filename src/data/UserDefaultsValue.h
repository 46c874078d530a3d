#pragma once

#include <QSettings>
#include <optional>

// Typed reads of one user-settings key. An absent key, or a value that is not of
// the asked type, gives nothing, so each caller applies its own fallback.
namespace UserDefaultsValue {

std::optional<QString> text(const QSettings &settings, const char *key);
// true/false (any case), yes/no, or a whole number (non-zero is true).
std::optional<bool> boolean(const QSettings &settings, const char *key);
// A whole number in text or numeric form; fractions and words give nothing.
std::optional<qint64> integer(const QSettings &settings, const char *key);

}
