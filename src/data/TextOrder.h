#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Plain text order for lists the user sees sorted or that are written sorted: by
// Unicode code points after canonical composition, case-sensitive, never by locale.
// (QString's own operator< compares UTF-16 units, which puts characters beyond the
// basic plane before U+E000…U+FFFF.)
namespace TextOrder {
bool less(const QString &a, const QString &b);
void sort(QStringList &texts);
// The place of each text in that order, each text's key worked out once: a list
// of thousands sorts faster by these than by less(). Equal texts keep list order.
std::vector<qint32> ranks(const QStringList &texts);
}
