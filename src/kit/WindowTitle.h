#pragma once

#include <QString>

// A name from outside as a window's title: one line, and cut at the end with "…"
// past a length a title bar and a task switcher can show, so a 5,000-character
// client name never becomes the title.
namespace WindowTitle {

inline constexpr int kMaxCharacters = 60;

QString of(const QString &name);

} // namespace WindowTitle
