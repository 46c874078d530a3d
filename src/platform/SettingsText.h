#pragma once

#include <QByteArray>

// Whether bytes read from the settings file are the kind of text an INI file
// holds: UTF-8 without control bytes other than tab, carriage return and line
// feed, each line a "[section]", a "key=value", a ";" or "#" comment, or blank.
// Qt reads almost anything as settings, so a file another program overwrote, or
// a disk that handed back the wrong blocks, would otherwise pass for one with no
// keys: a first launch.
namespace SettingsText {

bool wellFormed(const QByteArray &bytes);

} // namespace SettingsText
