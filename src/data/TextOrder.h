#pragma once

#include <QString>
#include <QStringList>

// Plain text order for lists the user sees sorted or that are written sorted: by
// Unicode code points after canonical composition, case-sensitive, never by locale.
// (QString's own operator< compares UTF-16 units, which puts characters beyond the
// basic plane before U+E000…U+FFFF.)
namespace TextOrder {
bool less(const QString &a, const QString &b);
void sort(QStringList &texts);
}
