#pragma once

#include "data/SessionsStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace split {

// One planned piece of a split: the session name it will carry and its length.
struct Segment
{
    QString name;
    qint64 seconds = 0;
    friend bool operator==(const Segment &, const Segment &) = default;
};

inline constexpr int kMaxSegments = 6;
inline constexpr qint64 kMinSeconds = 60;  // the least a piece may keep
inline constexpr qint64 kSnapSeconds = 300; // automatic halving and drags move in five minutes

// Session names in use outside the session being split: a phrase telling where
// ("in project Acme"), or none for a session of the session log.
using Locations = QHash<QString, std::optional<QString>>;

} // namespace split

// The segments of one split while the user shapes them. Every edit keeps the sum of
// the lengths equal to the session's total; the names are checked against each
// other and against the names in use elsewhere.
class SplitModel : public QObject
{
    Q_OBJECT
public:
    SplitModel(const QString &sourceName, qint64 totalSeconds, split::Locations existing, QObject *parent = nullptr);

    // Two pieces: the first named after the source, about half the total rounded down
    // to five minutes, but leaving the second at least a minute.
    static QList<split::Segment> initialSplit(const QString &sourceName, qint64 totalSeconds);

    const QString &sourceName() const { return m_source; }
    qint64 totalSeconds() const { return m_total; }
    const QList<split::Segment> &segments() const { return m_segments; }

    qint64 sumSeconds() const;
    bool canAddSegment() const;
    bool canRemoveSegment() const { return m_segments.size() > 2; }
    std::optional<int> firstInvalidNameIndex() const;
    bool canSplit() const;
    std::optional<QString> collisionWarning(int index) const;

    // Halves the longest piece (the earliest among equals).
    void addSegment();
    // Folds the piece into the one before it (the first into the one after it).
    void removeSegment(int index);
    // Grows or shrinks a piece to `minutes` (at least one), borrowing from the next
    // piece, then the previous one, down to their minimum; a shrink changes nothing.
    void applyMinutesEdit(int index, qint64 minutes);
    void setName(int index, const QString &name);
    // New lengths from a drag on the bar, position by position.
    void setLengths(const QList<qint64> &lengths);

    // What the store receives: trimmed names and lengths, in order.
    QList<SessionsStore::SplitSegment> request() const;

Q_SIGNALS:
    void changed();

private:
    QString trimmedName(int index) const;
    bool usedElsewhere(const QString &name) const;

    QString m_source;
    qint64 m_total;
    split::Locations m_existing;
    QList<split::Segment> m_segments;
};
