#pragma once

#include <QUrl>

namespace WebAddress {
// An address set when the program is built, kept only when it is http(s) with a
// host; anything else gives an empty address, which is never opened.
QUrl httpOnly(const QString &setting);
}
