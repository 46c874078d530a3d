#include "models/ArchiveData.h"

#include "data/HiddenList.h"
#include "data/ProjectsStore.h"

#include <QSet>

namespace {

const QString kSlot = QStringLiteral("archive");

QString matchForm(const QString &text)
{
    return text.toLower().normalized(QString::NormalizationForm_C);
}

bool trimmable(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace

ArchiveData::ArchiveData(SessionLogService &logs, QObject *parent)
    : QObject(parent), m_logs(logs), m_work(logs, this, [this](QList<ArchiveGroup> groups) { apply(std::move(groups)); })
{
    connect(&logs, &SessionLogService::changed, this, &ArchiveData::refresh);
}

QString ArchiveData::queryOf(const QString &search)
{
    qsizetype from = 0;
    qsizetype to = search.size();
    while (from < to && trimmable(search.at(from)))
        ++from;
    while (to > from && trimmable(search.at(to - 1)))
        --to;
    return matchForm(search.mid(from, to - from));
}

QList<ArchiveGroup> ArchiveData::visible() const
{
    QList<ArchiveGroup> out;
    out.reserve(m_visible.size());
    for (qsizetype i : m_visible)
        out.append(m_groups.at(i));
    return out;
}

void ArchiveData::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT searchChanged(search);
    filter();
}

void ArchiveData::setSelectedKey(const std::optional<QString> &key)
{
    if (key == m_selectedKey)
        return;
    m_selectedKey = key;
    Q_EMIT selectionChanged();
}

const ArchiveGroup *ArchiveData::group(const QString &name) const
{
    for (const ArchiveGroup &g : m_groups) {
        if (g.name == name)
            return &g;
    }
    return nullptr;
}

const ArchiveGroup *ArchiveData::selected() const
{
    return m_selectedKey ? group(*m_selectedKey) : nullptr;
}

void ArchiveData::refresh()
{
    const DecodedLog *log = m_logs.settled();
    if (!log)
        return;
    Key key{log->version, ProjectsStore::loadAll(), HiddenArchiveSessionsStore::loadAll()};
    if (auto ready = m_logs.figures().find<Key, QList<ArchiveGroup>>(kSlot, key)) {
        m_work.cancel();
        apply(std::move(*ready));
        return;
    }
    // Telling equal groups of two readings apart is done here, off the UI thread: the
    // groups shown come back as they are when nothing in them changed.
    m_work.start(m_logs.derivation<Key, QList<ArchiveGroup>>(kSlot, key, [key, source = log->log, previous = m_groups] {
        return ArchiveGroups::build(source, key.bundles, key.hidden, previous);
    }));
}

void ArchiveData::apply(QList<ArchiveGroup> groups)
{
    // Any groups other than those shown differ from them: the worker handed back the
    // shown ones when they were equal. m_groups is only read through const access, so
    // that it stays shared with what the worker and the cache hold.
    if (!groups.isSharedWith(m_groups) || !m_ready) {
        m_ready = true;
        m_groups = std::move(groups);
        m_keys.clear(); // worked out again by the first search that needs them
        // Observers see the groups and the visible positions agree.
        refilter();
        Q_EMIT groupsChanged();
    }
    settleSelection();
}

void ArchiveData::rebuildKeys()
{
    m_keys.clear();
    m_keys.reserve(size_t(m_groups.size()));
    for (const ArchiveGroup &g : std::as_const(m_groups)) {
        SearchKeys keys{matchForm(g.name), {}};
        QSet<QString> seen;
        for (qsizetype i = 0; i < g.logCount(); ++i) {
            const QString app = g.app(i);
            if (!seen.contains(app)) {
                seen.insert(app);
                keys.apps.append(matchForm(app));
            }
        }
        m_keys.push_back(std::move(keys));
    }
}

void ArchiveData::filter()
{
    if (refilter())
        Q_EMIT visibleChanged();
}

bool ArchiveData::refilter()
{
    const QString query = queryOf(m_search);
    if (!query.isEmpty() && m_keys.size() != size_t(m_groups.size()))
        rebuildKeys();
    QList<qsizetype> visible;
    visible.reserve(m_groups.size());
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        const auto matches = [&] {
            const SearchKeys &keys = m_keys[size_t(i)];
            return keys.name.contains(query)
                   || std::any_of(keys.apps.cbegin(), keys.apps.cend(),
                                  [&](const QString &app) { return app.contains(query); });
        };
        const bool match = query.isEmpty() || matches();
        if (match)
            visible.append(i);
    }
    if (visible == m_visible)
        return false;
    m_visible = std::move(visible);
    return true;
}

void ArchiveData::settleSelection()
{
    if (m_selectedKey && group(*m_selectedKey))
        return;
    setSelectedKey(m_visible.isEmpty() ? std::nullopt : std::optional(m_groups.at(m_visible.first()).name));
}
