#pragma once

#include "models/ArchiveGroup.h"
#include "models/LatestWork.h"

#include <QObject>
#include <optional>
#include <vector>

// The Archive tab's model: every session of the log as a group, the search typed
// over them and the selected group. Signals fire only on a real change, so the
// echo of an action's own write keeps the list, the selection and the search.
class ArchiveData : public QObject
{
    Q_OBJECT
public:
    explicit ArchiveData(SessionLogService &logs, QObject *parent = nullptr);

    const QList<ArchiveGroup> &groups() const { return m_groups; }

    // The groups the search lets through, as positions in groups().
    const QList<qsizetype> &visibleRows() const { return m_visible; }
    QList<ArchiveGroup> visible() const;

    QString search() const { return m_search; }
    void setSearch(const QString &search);
    // The search as matched: spaces and tabs trimmed (not line breaks), composed, lower-cased.
    static QString queryOf(const QString &search);

    std::optional<QString> selectedKey() const { return m_selectedKey; }
    void setSelectedKey(const std::optional<QString> &key);
    // The selected group among all groups, also when the search hides it.
    const ArchiveGroup *selected() const;
    const ArchiveGroup *group(const QString &name) const;

    // Reads the bundles and the hidden list afresh and groups the shared log by them on
    // a worker, unless the same inputs already gave the groups; then settles the selection.
    void refresh();
    bool busy() const { return m_work.busy(); }
    // Groups have arrived for a reading of the log: until then none means none yet.
    bool ready() const { return m_ready; }

    // What the groups were derived from.
    struct Key
    {
        quint64 version = 0;
        NameLists bundles;
        QSet<QString> hidden;

        bool operator==(const Key &) const = default;
    };
    // The same from inputs already read.
    void apply(QList<ArchiveGroup> groups);

Q_SIGNALS:
    // New groups, and with them new visible positions: one signal, so that a list over
    // them is rebuilt once.
    void groupsChanged();
    // The search let other groups through.
    void visibleChanged();
    void searchChanged(const QString &search);
    void selectionChanged();

private:
    struct SearchKeys
    {
        QString name;
        QStringList apps; // distinct
    };
    void rebuildKeys();
    void filter();
    // Whether the visible positions moved.
    bool refilter();
    void settleSelection();

    SessionLogService &m_logs;
    LatestWork<QList<ArchiveGroup>> m_work;
    QList<ArchiveGroup> m_groups;
    std::vector<SearchKeys> m_keys;
    QList<qsizetype> m_visible;
    QString m_search;
    std::optional<QString> m_selectedKey;
    bool m_ready = false;
};
