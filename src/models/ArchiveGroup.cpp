/*
 * Turns one reading of the session log into groups of rows that share a name, and tells whether
 * two such results are equal. The core build first tallies seconds, billed rows and newest date
 * per name id, then hands row positions to the groups in date order, and finally sorts the groups.
 * A group keeps only positions into the log it shares ownership of, so full rows are made on
 * request. The overload given the previous groups adds the comparison on top.
 */
#include "models/ArchiveGroup.h"

#include "data/SaturatingAdd.h"
#include "data/TextOrder.h"
#include "style/BrandColor.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace PipelineStates {

QString label(PipelineState state)
{
    switch (state) {
    case PipelineState::live: return QStringLiteral("Live");
    case PipelineState::billed: return QStringLiteral("Fully billed");
    case PipelineState::partial: return QStringLiteral("Partially billed");
    case PipelineState::dead: return QStringLiteral("Bundled, unbilled");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when a state is added.
    return QString();
}

QString glyph(PipelineState state)
{
    return state == PipelineState::live ? QStringLiteral("\u2014") : QStringLiteral("\u25CF");
}

QColor color(PipelineState state, const QObject *where)
{
    switch (state) {
    case PipelineState::live: return BrandColor::muted().in(where);
    case PipelineState::billed: return BrandColor::green();
    case PipelineState::partial: return BrandColor::amber();
    case PipelineState::dead: return BrandColor::red();
    }
    return BrandColor::muted().in(where);
}

} // namespace PipelineStates

QList<LogRow> ArchiveGroup::logs() const
{
    QList<LogRow> out;
    out.reserve(logCount());
    for (qint32 i : rows)
        out.append(source->row(size_t(i)));
    return out;
}

QString ArchiveGroup::app(qsizetype i) const
{
    // Goes through the row's record and the log's table of applications, so no whole LogRow is
    // made for one text.
    const qint32 id = source->rows[size_t(rows[size_t(i)])].app;
    return id == SessionLog::kAbsent ? QString() : source->apps.at(id);
}

namespace {

// Equal in everything but their rows' content.
bool sameFigures(const ArchiveGroup &a, const ArchiveGroup &b)
{
    return a.name == b.name && a.totalSeconds == b.totalSeconds && a.lastDate == b.lastDate && a.state == b.state
           && a.billedCount == b.billedCount && a.rows.size() == b.rows.size() && a.bundleNames == b.bundleNames;
}

// Two groupings of two readings of the log, which mostly put the same rows in the
// same places: each row is then compared once, in file order, where a group at a
// time would jump about both logs.
bool sameGroups(const QList<ArchiveGroup> &now, const QList<ArchiveGroup> &before)
{
    if (now.size() != before.size())
        return false;
    // Stays true only while each list draws on a single log and the groups at equal indexes hold
    // equal positions. Only then can the two logs be compared position by position; otherwise the
    // groups are compared one by one.
    bool samePlaces = true;
    for (qsizetype g = 0; g < now.size(); ++g) {
        const ArchiveGroup &a = now[g];
        const ArchiveGroup &b = before[g];
        if (!sameFigures(a, b))
            return false;
        samePlaces = samePlaces && a.source == now.front().source && b.source == before.front().source
                     && a.rows == b.rows;
    }
    if (!samePlaces)
        return now == before;
    // With one log behind both lists, equal positions already mean equal rows.
    if (now.isEmpty() || now.front().source == before.front().source)
        return true;
    const SessionLog &log = *now.front().source;
    const SessionLog &other = *before.front().source;
    // Marks the positions some group holds. Rows left out as hidden stay false, so a difference in
    // them alone does not make the groups count as changed.
    std::vector<bool> shown(log.rows.size(), false);
    for (const ArchiveGroup &g : now)
        for (qint32 i : g.rows)
            shown[size_t(i)] = true;
    return log.sameRows(other, shown);
}

} // namespace

bool ArchiveGroup::operator==(const ArchiveGroup &o) const
{
    if (!sameFigures(*this, o))
        return false;
    // Equal positions in the same log need no look at the rows. Two different logs do, even when
    // the positions agree.
    if (source == o.source && rows == o.rows)
        return true;
    // Both row lists have the same length here, because sameFigures compared their sizes.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!source->sameRow(size_t(rows[i]), *o.source, size_t(o.rows[i])))
            return false;
    }
    return true;
}

namespace ArchiveGroups {

namespace {

// Bundling decides first: a session in no bundle is live even when all its rows are billed. For a
// bundled one with 4 rows, 0 billed gives dead, 3 gives partial and 4 gives billed. A count of 0
// rows would come out as dead, but build skips such keys before asking.
PipelineState stateOf(bool bundled, qint64 billed, qint64 rows)
{
    if (!bundled)
        return PipelineState::live;
    if (billed == 0)
        return PipelineState::dead;
    return billed == rows ? PipelineState::billed : PipelineState::partial;
}

// Turns the map from bundle to sessions round, so build finds a session's bundles with one lookup.
// A session listed twice in one bundle gets that bundle's name once.
QHash<QString, QStringList> bundlesBySession(const NameLists &bundles)
{
    QHash<QString, QStringList> bundlesOf;
    for (auto it = bundles.cbegin(); it != bundles.cend(); ++it) {
        for (const QString &session : it.value()) {
            QStringList &names = bundlesOf[session];
            if (!names.contains(it.key()))
                names.append(it.key());
        }
    }
    for (QStringList &names : bundlesOf)
        TextOrder::sort(names);
    return bundlesOf;
}

// Groups are keyed by the log's name ids, so no row's name is ever read as text. Rows
// without a name go with the name "Unknown", which has the id past the last name when
// no row or segment is called that.
class GroupKeys
{
public:
    static constexpr qint32 kHidden = -1;

    // The flags have one place more than the log has names, for the id given to "Unknown" when the
    // log lacks that name. With 5 names the ids are 0 to 4, "Unknown" becomes 5 and count() is 6.
    // If the log does have the name, its own id is used, so nameless rows and rows really called
    // "Unknown" share one group.
    GroupKeys(const SessionLog &log, const QSet<QString> &hidden)
        : m_log(log), m_unknown(log.nameIndex.value(kUnknownName, qint32(log.names.size()))),
          m_empty(log.nameIndex.value(QString(), SessionLog::kAbsent)), m_hidden(log.names.size() + 1, false)
    {
        for (const QString &name : hidden) {
            // Hiding "Unknown" must also work when the name is not in the log, hence the separate
            // case. Other hidden names the log does not know are skipped, since no row can carry
            // them.
            const qint32 key = name == kUnknownName ? m_unknown : log.nameIndex.value(name, SessionLog::kAbsent);
            if (key != SessionLog::kAbsent)
                m_hidden[size_t(key)] = true;
        }
    }

    qint32 count() const { return qint32(m_hidden.size()); }
    qint32 of(size_t row) const
    {
        qint32 key = m_log.rows[row].name;
        // A row whose name is the empty text is kept apart from a row with no name at all: the
        // first goes to the empty name's group, the second to "Unknown".
        if (key == SessionLog::kAbsent)
            key = (m_log.details[row].flags & SessionLog::RowDetail::emptyName) ? m_empty : m_unknown;
        return m_hidden[size_t(key)] ? kHidden : key;
    }
    QString name(qint32 key) const { return key < m_log.names.size() ? m_log.names.at(key) : kUnknownName; }

private:
    const SessionLog &m_log;
    qint32 m_unknown;
    qint32 m_empty;
    std::vector<bool> m_hidden;
};

// Lies below every date rank, so the first dated row of a group replaces it.
constexpr qint32 kUndated = -1;

// The rows by date, newest first, undated last, file order among equals: a counting
// sort over the ranks of the log's dates.
std::vector<qint32> newestFirst(const SessionLog &log, const std::vector<qint32> &dateRank)
{
    // The newest date, with the highest rank, gets slot 0, and undated rows get the slot after the
    // oldest date. This needs ranks from 0 to one less than the number of dates.
    const auto slot = [&](size_t row) {
        const qint32 date = log.rows[row].date;
        return date == SessionLog::kAbsent ? dateRank.size() : dateRank.size() - 1 - size_t(dateRank[size_t(date)]);
    };
    // Counts are stored one place up, so that after the running sum start[s] is the first position
    // of slot s. For two dates and rows that are old, new and undated, the slots are 1, 0, 2, the
    // sums are 0, 1, 2, 3 and the order is rows 1, 0, 2.
    std::vector<qint32> start(dateRank.size() + 2, 0);
    for (size_t i = 0; i < log.rows.size(); ++i)
        ++start[slot(i) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<qint32> order(log.rows.size());
    for (size_t i = 0; i < log.rows.size(); ++i)
        order[size_t(start[slot(i)]++)] = qint32(i);
    return order;
}

struct Tally
{
    qint64 seconds = 0;
    qint64 billed = 0;
    qint32 rows = 0;
    qint32 newest = kUndated; // date rank
    qint32 newestDate = SessionLog::kAbsent;
};

} // namespace

QString keyOf(const LogRow &row)
{
    return row.project ? *row.project : kUnknownName;
}

QList<ArchiveGroup> build(ArchiveRows source, const NameLists &bundles, const QSet<QString> &hidden)
{
    const SessionLog &log = *source;
    const GroupKeys keys(log, hidden);
    const std::vector<qint32> dateRank = TextOrder::ranks(log.dates);

    // Figures in file order, as a saturating sum must see them.
    std::vector<qint32> keyOfRow(log.rows.size());
    // Indexed by key, including the extra one for "Unknown". Keys that end with no rows, hidden
    // names among them, make no group.
    std::vector<Tally> tallies(size_t(keys.count()));
    for (size_t i = 0; i < log.rows.size(); ++i) {
        const qint32 key = keyOfRow[i] = keys.of(i);
        if (key == GroupKeys::kHidden)
            continue;
        const SessionLog::RowRecord &row = log.rows[i];
        Tally &t = tallies[size_t(key)];
        t.seconds = addSaturating(t.seconds, row.seconds);
        t.billed += row.billed ? 1 : 0;
        t.rows += 1;
        const qint32 rank = row.date == SessionLog::kAbsent ? kUndated : dateRank[size_t(row.date)];
        if (rank > t.newest) {
            t.newest = rank;
            t.newestDate = row.date;
        }
    }

    const QHash<QString, QStringList> bundlesOf = bundlesBySession(bundles);
    std::vector<ArchiveGroup> groups;
    std::vector<qint32> lastRank;
    // Maps a key to its index in groups. Entries stay -1 for keys without rows, and the
    // distribution below never meets those because it skips hidden rows.
    std::vector<qint32> groupOfKey(tallies.size(), -1);
    for (qint32 key = 0; key < keys.count(); ++key) {
        const Tally &t = tallies[size_t(key)];
        if (t.rows == 0)
            continue;
        groupOfKey[size_t(key)] = qint32(groups.size());
        ArchiveGroup &group = groups.emplace_back();
        group.name = keys.name(key);
        group.totalSeconds = t.seconds;
        group.billedCount = t.billed;
        group.lastDate = t.newestDate == SessionLog::kAbsent ? QString() : log.dates.at(t.newestDate);
        const auto bundled = bundlesOf.constFind(group.name);
        group.state = stateOf(bundled != bundlesOf.cend(), t.billed, t.rows);
        if (bundled != bundlesOf.cend())
            group.bundleNames = *bundled;
        group.source = source;
        group.rows.reserve(size_t(t.rows));
        lastRank.push_back(t.newest);
    }
    // Since positions are appended in this order, each group's rows come out newest first without
    // a sort per group.
    for (qint32 i : newestFirst(log, dateRank)) {
        const qint32 key = keyOfRow[size_t(i)];
        if (key != GroupKeys::kHidden)
            groups[size_t(groupOfKey[size_t(key)])].rows.push_back(i);
    }

    // Names are unique, so the order is total.
    QStringList names;
    names.reserve(qsizetype(groups.size()));
    for (const ArchiveGroup &g : groups)
        names.append(g.name);
    const std::vector<qint32> nameRank = TextOrder::ranks(names);
    std::vector<size_t> order(groups.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Undated groups carry kUndated as last rank and so end up behind the dated ones. Indexes are
    // sorted rather than groups, because lastRank and nameRank are addressed by the original
    // index.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return lastRank[a] != lastRank[b] ? lastRank[a] > lastRank[b] : nameRank[a] < nameRank[b];
    });
    QList<ArchiveGroup> sorted;
    sorted.reserve(qsizetype(groups.size()));
    for (size_t i : order)
        sorted.append(std::move(groups[i]));
    return sorted;
}

QList<ArchiveGroup> build(QList<LogRow> rows, const NameLists &bundles, const QSet<QString> &hidden)
{
    return build(SessionLog::fromRows(rows), bundles, hidden);
}

QList<ArchiveGroup> build(ArchiveRows rows, const NameLists &bundles, const QSet<QString> &hidden,
                          const QList<ArchiveGroup> &previous)
{
    QList<ArchiveGroup> groups = build(std::move(rows), bundles, hidden);
    // Returning previous shares its list data, which is what ArchiveData::apply tests with
    // isSharedWith. A fresh list with equal content would count as a change there.
    return sameGroups(groups, previous) ? previous : groups;
}

ArchiveGroup group(const QString &name, QList<LogRow> rows, const NameLists &bundles)
{
    // Overwrites whatever project the rows had, so that build can yield one group at most.
    for (LogRow &row : rows)
        row.project = name;
    const QList<ArchiveGroup> groups = build(std::move(rows), bundles, {});
    // Without rows there is nothing to build, and the group is live even if a bundle lists the
    // name. It still gets an empty log, so source is not null.
    if (groups.isEmpty())
        return ArchiveGroup{name, 0, {}, PipelineState::live, {}, 0, std::make_shared<const SessionLog>(), {}};
    return groups.first();
}

// For example 3725 seconds give 1 hour and 125 / 60 = 2 minutes, shown as "1h 02m"; the last 5
// seconds are dropped.
QString hoursMinutes(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

} // namespace ArchiveGroups
