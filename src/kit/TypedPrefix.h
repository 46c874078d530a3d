#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

class QKeyEvent;

// Letters typed to reach an item of a long list of names by how it starts: what is
// typed without a long pause is one prefix, and the same letter typed over and over
// steps through the items it starts.
class TypedPrefix
{
public:
    static constexpr qint64 kPauseMs = 1000; // a longer pause starts a new word

    // Adds the character `key` types; false, with nothing kept, for a key that types
    // none a name could start with (arrows, Space, shortcuts).
    bool take(const QKeyEvent &key);
    // The index among `count` items to move to from `current` (-1 for none), or -1.
    // `textAt` gives an item's name, empty for one that cannot be chosen.
    qsizetype find(qsizetype count, qsizetype current, const std::function<QString(qsizetype)> &textAt) const;

private:
    QString m_typed;
    QElapsedTimer m_sinceKey;
};
