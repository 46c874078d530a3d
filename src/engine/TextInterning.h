#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The small id of `text` in `texts`, appending it the first time it is seen, so a
// year of rows repeating a few names holds each name once and compares ids.
inline qint32 internText(QHash<QString, qint32> &index, QStringList &texts, const QString &text)
{
    const auto it = index.constFind(text);
    if (it != index.cend())
        return *it;
    const auto id = qint32(texts.size());
    texts.append(text);
    index.insert(text, id);
    return id;
}
