#pragma once

#include "data/Period.h"
#include "data/PlannedProject.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// An open planned project offered as a place to move sessions to.
struct ProjectRef
{
    QString id;
    QString name; // as stored, possibly empty

    bool operator==(const ProjectRef &) const = default;
};

size_t qHash(const ProjectRef &ref, size_t seed = 0);

// One bar of the project comparison chart and its per-application pieces.
struct ComparisonSegment
{
    QString app;
    qint64 seconds = 0;

    bool operator==(const ComparisonSegment &) const = default;
};

struct ComparisonRow
{
    QString id;
    QString name;
    qint64 totalSeconds = 0;
    QList<ComparisonSegment> segments; // most seconds first

    bool operator==(const ComparisonRow &) const = default;
};

// The inbox selection: the selected session names and the name a Shift range starts from.
struct BoardSelection
{
    QSet<QString> names;
    std::optional<QString> anchor;

    bool operator==(const BoardSelection &) const = default;
};

// The board's orders, its billing test, its texts and the upkeep of the inbox
// selection: pure functions of values the board has already loaded.
namespace BoardRules {

// Open projects before invoiced ones, then the later start (creation when none) first.
bool projectOrder(const PlannedProject &a, const PlannedProject &b);
void sortProjects(QList<PlannedProject> &projects); // stable

// Latest day first, then the greater name; undated sessions last. Plain text order.
void sortSessions(QList<SessionSummary> &sessions); // stable

// At least one row and every row billed.
bool fullyBilled(qint64 rows, qint64 billedRows);

// "2 sessions · 1h 02m added to Brand film"; an empty project name reads "Untitled project".
QString toastText(qsizetype count, qint64 seconds, const QString &projectName);
QString displayName(const QString &projectName);

// The delete confirmation's message for a session.
QString deleteMessage(const SessionSummary &session);

// One row per project with at least one tracked second, largest total first (ties
// keep board order); segments by application, the rest of the total under "Other".
QList<ComparisonRow> comparisonRows(const QList<PlannedProject> &projects,
                                    const QHash<QString, QList<SessionSummary>> &sessionsByProject,
                                    const QHash<QString, qint64> &trackedByProject);

// Projects still open for sessions, in board order.
QList<ProjectRef> openProjectRefs(const QList<PlannedProject> &projects);
// Open, with a client name that is not blank, and with tracked time.
bool canInvoice(const PlannedProject &project, qint64 trackedSeconds);

// The selected names the inbox shows, in its order.
QStringList orderedSelection(const QList<SessionSummary> &shown, const BoardSelection &selection);

// Assigned names leave the selection; an anchor no longer selected goes.
void afterAssign(BoardSelection &selection, const QStringList &assigned);
// After a reload only inbox names stay selected (hidden billed ones included).
void prune(BoardSelection &selection, const QSet<QString> &inboxNames);

// Shift ranges from the anchor when both ends are shown; Ctrl or Meta toggles and
// moves the anchor; a plain click selects just the name, or clears a selection of
// exactly that name.
void tap(BoardSelection &selection, const QString &name, bool shift, bool toggle, const QStringList &shown);

} // namespace BoardRules
