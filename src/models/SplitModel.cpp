/*
 * Keeps the pieces of a planned split and moves seconds between them as the user adds, removes,
 * resizes or renames. Adding, removing and editing minutes take from one piece what they give to
 * another, so the sum holds; setLengths stores what it is given. canSplit therefore checks sum,
 * minimum and names again before request is worth sending. The changed signal goes out only after
 * a real change, so a refused edit is silent.
 */
#include "models/SplitModel.h"

#include <algorithm>

using split::Segment;

namespace {
// Half of `seconds` rounded down to the snap, kept within [minimum, seconds − minimum].
qint64 halfKeep(qint64 seconds)
{
    // Integer division does the rounding: 1500 s holds two whole 600 s steps, so 600 is kept and
    // 900 is left for the other piece.
    const qint64 half = (seconds / (2 * split::kSnapSeconds)) * split::kSnapSeconds;
    // The outer max wins when both bounds cannot hold: 90 s keeps 60 and leaves 30, a split that
    // canSplit refuses.
    return std::max(std::min(half, seconds - split::kMinSeconds), split::kMinSeconds);
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}
}

SplitModel::SplitModel(const QString &sourceName, qint64 totalSeconds, split::Locations existing, QObject *parent)
    : QObject(parent)
    , m_source(sourceName)
    , m_total(totalSeconds)
    , m_existing(std::move(existing))
    , m_segments(initialSplit(sourceName, totalSeconds))
{
}

QList<Segment> SplitModel::initialSplit(const QString &sourceName, qint64 totalSeconds)
{
    const qint64 first = halfKeep(totalSeconds);
    return {Segment{sourceName, first}, Segment{QString(), totalSeconds - first}};
}

qint64 SplitModel::sumSeconds() const
{
    qint64 sum = 0;
    for (const Segment &segment : m_segments)
        sum += segment.seconds;
    return sum;
}

bool SplitModel::canAddSegment() const
{
    return m_segments.size() < split::kMaxSegments
        && std::any_of(m_segments.cbegin(), m_segments.cend(),
                       [](const Segment &s) { return s.seconds >= 2 * split::kMinSeconds; });
}

QString SplitModel::trimmedName(int index) const
{
    return m_segments.at(index).name.trimmed();
}

bool SplitModel::usedElsewhere(const QString &name) const
{
    // The source's own name may be kept: it never counts as taken.
    return name != m_source && m_existing.contains(name);
}

// Compares trimmed names, case-sensitively. Of two equal names the later one is reported here,
// while collisionWarning flags both.
std::optional<int> SplitModel::firstInvalidNameIndex() const
{
    QStringList earlier;
    for (int i = 0; i < m_segments.size(); ++i) {
        const QString name = trimmedName(i);
        if (name.isEmpty() || usedElsewhere(name) || earlier.contains(name))
            return i;
        earlier.append(name);
    }
    return std::nullopt;
}

// The gate for request, which does no checking itself. The sum is compared because setLengths can
// store lengths that no longer add up to the total.
bool SplitModel::canSplit() const
{
    return m_segments.size() >= 2 && sumSeconds() == m_total
        && std::all_of(m_segments.cbegin(), m_segments.cend(),
                       [](const Segment &s) { return s.seconds >= split::kMinSeconds; })
        && !firstInvalidNameIndex();
}

std::optional<QString> SplitModel::collisionWarning(int index) const
{
    if (index < 0 || index >= m_segments.size())
        return std::nullopt;
    const QString name = trimmedName(index);
    if (name.isEmpty())
        return QStringLiteral("Name required.");
    if (usedElsewhere(name)) {
        // The key is known to exist here, so an empty value means a session of the log and not a
        // missing entry.
        const std::optional<QString> where = m_existing.value(name);
        if (where)
            return quoted(name) + QStringLiteral(" already exists ") + *where + QLatin1Char('.');
        return quoted(name) + QStringLiteral(" already exists in the Sessions column.");
    }
    for (int other = 0; other < m_segments.size(); ++other) {
        if (other != index && trimmedName(other) == name)
            return QStringLiteral("Same name as another segment.");
    }
    return std::nullopt;
}

void SplitModel::addSegment()
{
    if (m_segments.isEmpty() || m_segments.size() >= split::kMaxSegments)
        return;
    int longest = 0;
    for (int i = 1; i < m_segments.size(); ++i) {
        if (m_segments.at(i).seconds > m_segments.at(longest).seconds)
            longest = i;
    }
    const qint64 length = m_segments.at(longest).seconds;
    // From two minutes up, halfKeep leaves both halves at least the minimum; a shorter piece
    // cannot be cut.
    if (length < 2 * split::kMinSeconds)
        return;
    const qint64 keep = halfKeep(length);
    m_segments[longest].seconds = keep;
    // The new piece has no name, so canSplit stays false until the user gives it one.
    m_segments.insert(longest + 1, Segment{QString(), length - keep});
    Q_EMIT changed();
}

void SplitModel::removeSegment(int index)
{
    if (m_segments.size() < 3 || index < 0 || index >= m_segments.size())
        return;
    const int receiver = index == 0 ? 1 : index - 1;
    // The seconds are handed over before the removal, because removing shifts later positions:
    // with index 0 the receiver moves from 1 to 0.
    m_segments[receiver].seconds += m_segments.at(index).seconds;
    m_segments.removeAt(index);
    Q_EMIT changed();
}

void SplitModel::applyMinutesEdit(int index, qint64 minutes)
{
    if (index < 0 || index >= m_segments.size())
        return;
    qint64 target = 0;
    // A number too large for seconds is no number at all.
    if (__builtin_mul_overflow(minutes, qint64(60), &target))
        return;
    // Zero and negative minutes become one minute.
    target = std::max(target, split::kMinSeconds);
    // From here the variable holds the change in seconds, no longer the wanted length.
    if (__builtin_sub_overflow(target, m_segments.at(index).seconds, &target))
        return;
    const qint64 delta = target;
    if (delta == 0)
        return;
    // What is still to be borrowed. With pieces of 600, 300 and 900 s, setting the middle one to
    // 20 minutes needs 900: the next gives 840, the previous 60, leaving 540, 1200 and 60.
    qint64 remaining = delta;
    for (const int neighbour : {index + 1, index - 1}) {
        if (neighbour < 0 || neighbour >= m_segments.size())
            continue;
        const qint64 available = m_segments.at(neighbour).seconds - split::kMinSeconds;
        // Negative for a shrink or for a neighbour already under the minimum; the check below then
        // leaves that neighbour alone.
        const qint64 take = std::min(available, remaining);
        if (take > 0) {
            m_segments[neighbour].seconds -= take;
            remaining -= take;
        }
        if (remaining <= 0)
            break;
    }
    if (delta - remaining == 0)
        return;
    // Adds just what the neighbours gave, so a request they cannot fully meet grows the piece part
    // of the way.
    m_segments[index].seconds += delta - remaining;
    Q_EMIT changed();
}

void SplitModel::setName(int index, const QString &name)
{
    if (index < 0 || index >= m_segments.size() || m_segments.at(index).name == name)
        return;
    m_segments[index].name = name;
    Q_EMIT changed();
}

// Surplus lengths are ignored and pieces without a new length keep theirs. Neither sum nor minimum
// is checked here.
void SplitModel::setLengths(const QList<qint64> &lengths)
{
    bool any = false;
    for (int i = 0; i < m_segments.size() && i < lengths.size(); ++i) {
        if (m_segments.at(i).seconds != lengths.at(i)) {
            m_segments[i].seconds = lengths.at(i);
            any = true;
        }
    }
    if (any)
        Q_EMIT changed();
}

QList<SessionsStore::SplitSegment> SplitModel::request() const
{
    QList<SessionsStore::SplitSegment> pieces;
    for (int i = 0; i < m_segments.size(); ++i)
        pieces.append({trimmedName(i), m_segments.at(i).seconds});
    return pieces;
}
