/*
 * Orders projects and sessions, builds the comparison chart's rows, words the board's messages and
 * updates the inbox selection. It keeps no board state: results are returned or written into the
 * list or selection the caller passes by reference. Sessions are sorted through precomputed text
 * keys, and chart rows are gathered per application before being sorted. The selection functions
 * share one rule set around the anchor, which a click places and which an assignment or a reload
 * may clear.
 */
#include "models/BoardRules.h"

#include "data/DurationText.h"

#include <QHashFunctions>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

size_t qHash(const ProjectRef &ref, size_t seed)
{
    // Covers the same two fields as the defaulted equality, so equal refs hash alike.
    return qHashMulti(seed, ref.id, ref.name);
}

namespace BoardRules {

namespace {

// Returns a reference into the project, valid only as long as the project is.
const QDateTime &effectiveDate(const PlannedProject &project)
{
    return project.startDate ? *project.startDate : project.createdAt;
}

// A text's place in plain text order: its code points after canonical composition,
// then its own code points so that canonically equal texts still have one order.
struct TextKey
{
    QList<uint> composed;
    QList<uint> raw;

    explicit TextKey(const QString &text)
    {
        raw = text.toUcs4();
        const QString nfc = text.normalized(QString::NormalizationForm_C);
        // Text that is already composed shares its code points with the raw list, which saves a
        // second conversion.
        composed = nfc.size() == text.size() && nfc == text ? raw : nfc.toUcs4();
    }

    auto operator<=>(const TextKey &other) const
    {
        // The raw code points decide only between canonically equal texts: U+00E9 and "e" plus
        // U+0301 compose alike, then the second sorts lower because 0x65 is below 0xE9.
        if (composed != other.composed)
            return std::lexicographical_compare_three_way(composed.begin(), composed.end(),
                                                          other.composed.begin(), other.composed.end());
        return std::lexicographical_compare_three_way(raw.begin(), raw.end(), other.raw.begin(), other.raw.end());
    }
    // Equal raw code points imply equal composed ones, so this agrees with the ordering.
    bool operator==(const TextKey &other) const { return raw == other.raw; }
};

// Finds the application's segment or appends one with zero seconds. It gives an index, not a
// reference, because a later append may reallocate the list. The indexes go stale once the
// segments are sorted.
qsizetype slotOf(QHash<QString, qsizetype> &slot, QList<ComparisonSegment> &segments, const QString &app)
{
    const auto found = slot.constFind(app);
    if (found != slot.cend())
        return *found;
    slot.insert(app, segments.size());
    segments.append({app, 0});
    return segments.size() - 1;
}

} // namespace

bool projectOrder(const PlannedProject &a, const PlannedProject &b)
{
    const bool aClosed = a.invoicedAt.has_value();
    const bool bClosed = b.invoicedAt.has_value();
    if (aClosed != bClosed)
        return !aClosed;
    // Equal dates give false both ways, as a strict ordering must, and the stable sort then keeps
    // their given order.
    return effectiveDate(a) > effectiveDate(b);
}

void sortProjects(QList<PlannedProject> &projects)
{
    std::stable_sort(projects.begin(), projects.end(), projectOrder);
}

void sortSessions(QList<SessionSummary> &sessions)
{
    // Keys are built once per session: a log of thousands of sessions sorts in a blink.
    std::vector<std::pair<TextKey, TextKey>> keys;
    keys.reserve(size_t(sessions.size()));
    for (const SessionSummary &s : sessions)
        keys.emplace_back(TextKey(s.lastDate), TextKey(s.name));
    // Indexes are sorted instead of sessions, so the keys stay put and each session is moved just
    // once at the end.
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        // The date is compared before the name. An empty date has the lowest key, so the
        // descending order puts it last.
        return keys[size_t(a)] > keys[size_t(b)];
    });
    QList<SessionSummary> sorted;
    sorted.reserve(sessions.size());
    for (qsizetype i : order)
        sorted.append(std::move(sessions[i]));
    sessions = std::move(sorted);
}

bool fullyBilled(qint64 rows, qint64 billedRows)
{
    // Without the first test a session with no rows would count as billed, since 0 equals 0.
    return rows > 0 && billedRows == rows;
}

QString displayName(const QString &projectName)
{
    return projectName.isEmpty() ? u"Untitled project"_s : projectName;
}

QString toastText(qsizetype count, qint64 seconds, const QString &projectName)
{
    // The last three values go in with one call, so a project name containing something like "%2"
    // is not itself filled in.
    return u"%1 session%2 \u00B7 %3 added to %4"_s.arg(count)
        .arg(count == 1 ? QString() : u"s"_s, formatHM(seconds), displayName(projectName));
}

QString deleteMessage(const SessionSummary &session)
{
    return u"\u201C"_s + session.name + u"\u201D and every log under it ("_s + formatHM(session.seconds)
        + u") will be removed from disk. This can't be undone."_s;
}

QList<ComparisonRow> comparisonRows(const QList<PlannedProject> &projects,
                                    const QHash<QString, QList<SessionSummary>> &sessionsByProject,
                                    const QHash<QString, qint64> &trackedByProject)
{
    static const QString other = u"Other"_s;
    QList<ComparisonRow> rows;
    for (const PlannedProject &project : projects) {
        const auto tracked = trackedByProject.constFind(project.id);
        // A project missing from the tracked totals is skipped like one with zero seconds.
        if (tracked == trackedByProject.cend() || *tracked < 1)
            continue;
        // Applications in the order first met, so equal seconds keep one order.
        QList<ComparisonSegment> segments;
        QHash<QString, qsizetype> slot;
        qint64 sum = 0;
        for (const SessionSummary &s : sessionsByProject.value(project.id)) {
            const QString &app = s.app && !s.app->isEmpty() ? *s.app : other;
            segments[slotOf(slot, segments, app)].seconds += s.seconds;
            sum += s.seconds;
        }
        // Tracked time that the listed sessions don't account for joins "Other", which may already
        // hold sessions without an application. With 100 tracked, 60 under one application and 10
        // under none, the sum is 70 and "Other" ends at 10 + 30 = 40.
        if (sum < *tracked) {
            segments[slotOf(slot, segments, other)].seconds += *tracked - sum;
        }
        std::stable_sort(segments.begin(), segments.end(),
                         [](const ComparisonSegment &a, const ComparisonSegment &b) { return a.seconds > b.seconds; });
        rows.append({project.id, project.name, *tracked, std::move(segments)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ComparisonRow &a, const ComparisonRow &b) { return a.totalSeconds > b.totalSeconds; });
    return rows;
}

QList<ProjectRef> openProjectRefs(const QList<PlannedProject> &projects)
{
    QList<ProjectRef> refs;
    for (const PlannedProject &p : projects) {
        if (!p.invoicedAt)
            refs.append({p.id, p.name});
    }
    return refs;
}

bool canInvoice(const PlannedProject &project, qint64 trackedSeconds)
{
    return !project.invoicedAt && project.clientName && !project.clientName->trimmed().isEmpty()
        && trackedSeconds > 0;
}

QStringList orderedSelection(const QList<SessionSummary> &shown, const BoardSelection &selection)
{
    QStringList names;
    if (selection.names.isEmpty())
        return names;
    // Walking the shown list gives the inbox order and leaves out selected names that are not
    // shown.
    for (const SessionSummary &s : shown) {
        if (selection.names.contains(s.name))
            names.append(s.name);
    }
    return names;
}

void afterAssign(BoardSelection &selection, const QStringList &assigned)
{
    for (const QString &name : assigned)
        selection.names.remove(name);
    // This also drops an anchor that a toggle had deselected earlier, even if it was not among the
    // assigned names.
    if (selection.anchor && !selection.names.contains(*selection.anchor))
        selection.anchor.reset();
}

void prune(BoardSelection &selection, const QSet<QString> &inboxNames)
{
    selection.names.intersect(inboxNames);
    // Tested against the inbox, not the selection: an anchor that was toggled off survives a
    // reload while its session is still there.
    if (selection.anchor && !inboxNames.contains(*selection.anchor))
        selection.anchor.reset();
}

void tap(BoardSelection &selection, const QString &name, bool shift, bool toggle, const QStringList &shown)
{
    // The range replaces the selection and leaves the anchor, so the next Shift click measures
    // from the same place. With A B C D shown and the anchor on B, Shift on D selects B to D, and
    // Shift on A then selects A and B. If either end is not shown, the click is handled as a
    // toggle or plain click.
    if (shift && selection.anchor) {
        const qsizetype a = shown.indexOf(*selection.anchor);
        const qsizetype b = shown.indexOf(name);
        if (a >= 0 && b >= 0) {
            selection.names.clear();
            for (qsizetype i = std::min(a, b); i <= std::max(a, b); ++i)
                selection.names.insert(shown[i]);
            return;
        }
    }
    if (toggle) {
        // Removal reports whether the name was there, so a failed one means it must be added. The
        // anchor moves here even when the name was just deselected.
        if (!selection.names.remove(name))
            selection.names.insert(name);
        selection.anchor = name;
        return;
    }
    if (selection.names.size() == 1 && selection.names.contains(name)) {
        selection.names.clear();
        selection.anchor.reset();
        return;
    }
    selection.names = {name};
    selection.anchor = name;
}

} // namespace BoardRules
