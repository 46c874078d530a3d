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
    const qint32 id = source->rows[size_t(rows[size_t(i)])].app;
    return id == SessionLog::kAbsent ? QString() : source->apps.at(id);
}

bool ArchiveGroup::operator==(const ArchiveGroup &o) const
{
    if (name != o.name || totalSeconds != o.totalSeconds || lastDate != o.lastDate || state != o.state
        || billedCount != o.billedCount || rows.size() != o.rows.size() || bundleNames != o.bundleNames)
        return false;
    if (source == o.source && rows == o.rows)
        return true;
    for (qsizetype i = 0; i < logCount(); ++i) {
        if (!(log(i) == o.log(i)))
            return false;
    }
    return true;
}

namespace ArchiveGroups {

namespace {

PipelineState stateOf(bool bundled, qint64 billed, qint64 rows)
{
    if (!bundled)
        return PipelineState::live;
    if (billed == 0)
        return PipelineState::dead;
    return billed == rows ? PipelineState::billed : PipelineState::partial;
}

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

// Every distinct date text gets its place in text order, so rows sort by an integer.
class DateRanks
{
public:
    static constexpr qint32 kUndated = -1;

    qint32 idOf(const std::optional<QString> &date)
    {
        if (!date)
            return kUndated;
        // Rows of one day sit together in the log: most lookups repeat the last one.
        if (m_last != kUndated && m_texts.at(m_last) == *date)
            return m_last;
        auto it = m_ids.constFind(*date);
        if (it == m_ids.cend()) {
            it = m_ids.insert(*date, qint32(m_texts.size()));
            m_texts.append(*date);
        }
        m_last = *it;
        return *it;
    }

    // Ids become ranks: a greater rank is a greater text.
    void rank()
    {
        std::vector<qint32> order(size_t(m_texts.size()));
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
            return TextOrder::less(m_texts.at(a), m_texts.at(b));
        });
        m_rank.assign(order.size(), 0);
        for (size_t r = 0; r < order.size(); ++r)
            m_rank[size_t(order[r])] = qint32(r);
    }

    qint32 rankOf(qint32 id) const { return id == kUndated ? kUndated : m_rank[size_t(id)]; }
    const QString &text(qint32 id) const { return m_texts.at(id); }

private:
    QHash<QString, qint32> m_ids;
    QStringList m_texts;
    std::vector<qint32> m_rank;
    qint32 m_last = kUndated;
};

struct Gathered
{
    QString name;
    std::vector<qint32> rows;
};

} // namespace

QString keyOf(const LogRow &row)
{
    return row.project ? *row.project : kUnknownName;
}

QList<ArchiveGroup> build(ArchiveRows source, const NameLists &bundles, const QSet<QString> &hidden)
{
    const QHash<QString, QStringList> bundlesOf = bundlesBySession(bundles);

    // Each row is made once; what the groups' figures need of it is kept beside.
    const qsizetype count = qsizetype(source->rows.size());
    DateRanks dates;
    std::vector<qint32> dateId(size_t(count), DateRanks::kUndated);
    std::vector<qint64> seconds(size_t(count), 0);
    std::vector<bool> billed(size_t(count), false);
    QHash<QString, qsizetype> index;
    std::vector<Gathered> gathered;
    qsizetype last = -1;
    for (qsizetype i = 0; i < count; ++i) {
        const LogRow row = source->row(size_t(i));
        const QString &key = row.project ? *row.project : kUnknownName;
        if (!hidden.isEmpty() && hidden.contains(key))
            continue;
        if (last < 0 || gathered[size_t(last)].name != key) {
            auto it = index.constFind(key);
            if (it == index.cend()) {
                it = index.insert(key, qsizetype(gathered.size()));
                gathered.push_back({key, {}});
            }
            last = *it;
        }
        gathered[size_t(last)].rows.push_back(qint32(i));
        dateId[size_t(i)] = dates.idOf(row.date);
        seconds[size_t(i)] = row.duration.value_or(0);
        billed[size_t(i)] = row.billed.value_or(false);
    }
    dates.rank();

    std::vector<ArchiveGroup> groups;
    std::vector<qint32> lastRank;
    groups.reserve(gathered.size());
    for (Gathered &g : gathered) {
        ArchiveGroup group;
        group.name = g.name;
        qint32 newest = DateRanks::kUndated;
        qint32 newestId = DateRanks::kUndated;
        for (qint32 i : g.rows) {
            group.totalSeconds = addSaturating(group.totalSeconds, seconds[size_t(i)]);
            group.billedCount += billed[size_t(i)] ? 1 : 0;
            const qint32 rank = dates.rankOf(dateId[size_t(i)]);
            if (rank > newest) {
                newest = rank;
                newestId = dateId[size_t(i)];
            }
        }
        group.lastDate = newestId == DateRanks::kUndated ? QString() : dates.text(newestId);
        const auto bundled = bundlesOf.constFind(g.name);
        group.state = stateOf(bundled != bundlesOf.cend(), group.billedCount, qint64(g.rows.size()));
        if (bundled != bundlesOf.cend())
            group.bundleNames = *bundled;
        std::stable_sort(g.rows.begin(), g.rows.end(), [&](qint32 a, qint32 b) {
            return dates.rankOf(dateId[size_t(a)]) > dates.rankOf(dateId[size_t(b)]);
        });
        group.rows = std::move(g.rows);
        group.source = source;
        lastRank.push_back(newest);
        groups.push_back(std::move(group));
    }

    // Names are unique, so the order is total; their keys are worked out once.
    std::vector<QList<uint>> nameKeys;
    nameKeys.reserve(groups.size());
    for (const ArchiveGroup &g : groups)
        nameKeys.push_back(g.name.normalized(QString::NormalizationForm_C).toUcs4());
    std::vector<size_t> order(groups.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (lastRank[a] != lastRank[b])
            return lastRank[a] > lastRank[b];
        if (nameKeys[a] != nameKeys[b])
            return std::lexicographical_compare(nameKeys[a].begin(), nameKeys[a].end(), nameKeys[b].begin(),
                                                nameKeys[b].end());
        return groups[a].name.toUcs4() < groups[b].name.toUcs4();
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
    return groups == previous ? previous : groups;
}

ArchiveGroup group(const QString &name, QList<LogRow> rows, const NameLists &bundles)
{
    for (LogRow &row : rows)
        row.project = name;
    const QList<ArchiveGroup> groups = build(std::move(rows), bundles, {});
    if (groups.isEmpty())
        return ArchiveGroup{name, 0, {}, PipelineState::live, {}, 0, std::make_shared<const SessionLog>(), {}};
    return groups.first();
}

QString hoursMinutes(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

} // namespace ArchiveGroups
