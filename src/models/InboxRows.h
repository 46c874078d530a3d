#pragma once

#include "data/Period.h"
#include "engine/AppBadge.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <functional>
#include <optional>

// One Unassigned session as its chip shows it, worked out where the board is derived
// (on a worker), so that the screen only swaps rows when figures arrive.
struct InboxRow
{
    SessionSummary summary;
    QString duration; // "1h 02m"
    std::optional<AppBadge::Style> badge;
    bool billed = false;
    bool sticky = false;

    static InboxRow of(const SessionSummary &summary, bool billed, bool sticky);
    bool operator==(const InboxRow &) const = default;
};

// The inbox under one setting of "hide billed": its rows in board order and where each
// name sits among them.
struct InboxRows
{
    QList<InboxRow> rows;
    QHash<QString, int> rowOf;

    // Those of `all` that `keep` lets through, in their order.
    static InboxRows of(const QList<InboxRow> &all, bool (*keep)(const InboxRow &));
    qsizetype size() const { return rows.size(); }
    // The index follows from the rows.
    bool operator==(const InboxRows &other) const { return rows == other.rows; }
};

// The inbox as every setting of the screen shows it, and every name it holds.
struct InboxShown
{
    InboxRows all;      // billed ones included
    InboxRows unbilled; // while billed ones are hidden
    QSet<QString> names;

    static InboxShown of(const QList<SessionSummary> &unassigned, const QSet<QString> &billedNames,
                         const std::function<bool(const QString &)> &sticky);
    const InboxRows &rows(bool hideBilled) const { return hideBilled ? unbilled : all; }
    bool operator==(const InboxShown &other) const { return all == other.all; }
};
