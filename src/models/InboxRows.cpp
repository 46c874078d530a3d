/*
 * Builds the inbox's rows once from the unassigned sessions, then lists them twice, with and
 * without the billed ones, so that switching between the two needs no new derivation. Each list
 * carries its own index from name to position.
 */
#include "models/InboxRows.h"

#include "data/DurationText.h"

InboxRow InboxRow::of(const SessionSummary &summary, bool billed, bool sticky)
{
    return {summary, formatHM(summary.seconds), AppBadge::style(summary.app), billed, sticky};
}

InboxRows InboxRows::of(const QList<InboxRow> &all, bool (*keep)(const InboxRow &))
{
    InboxRows shown;
    shown.rows.reserve(all.size());
    for (const InboxRow &row : all) {
        // A null filter keeps every row.
        if (!keep || keep(row))
            shown.rows.append(row);
    }
    shown.rowOf.reserve(shown.rows.size());
    // Positions count within the filtered list: with a billed row first and an unbilled one
    // second, the latter is at 1 in `all` and at 0 in `unbilled`.
    for (int i = 0; i < shown.rows.size(); ++i)
        shown.rowOf.insert(shown.rows.at(i).summary.name, i);
    return shown;
}

InboxShown InboxShown::of(const QList<SessionSummary> &unassigned, const QSet<QString> &billedNames,
                          const std::function<bool(const QString &)> &sticky)
{
    QList<InboxRow> rows;
    rows.reserve(unassigned.size());
    InboxShown shown;
    shown.names.reserve(unassigned.size());
    for (const SessionSummary &s : unassigned) {
        rows.append(InboxRow::of(s, billedNames.contains(s.name), sticky(s.name)));
        shown.names.insert(s.name);
    }
    shown.all = InboxRows::of(rows, nullptr);
    shown.unbilled = InboxRows::of(rows, [](const InboxRow &row) { return !row.billed; });
    return shown;
}
