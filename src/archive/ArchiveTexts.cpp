/*
 * Turns counts, search text and group or log values into the wording the tab shows, with no state
 * of its own. Missing values get a substitute here, so the callers can draw each result as it is.
 */
#include "archive/ArchiveTexts.h"

namespace ArchiveTexts {

namespace {
const QString kSeparator = QStringLiteral(" \u00B7 ");
}

QString title() { return QStringLiteral("Archive"); }
QString subtitle() { return QStringLiteral("Every session you've tracked, grouped by project name."); }
QString searchPlaceholder() { return QStringLiteral("Search by session or app\u2026"); }
QString clearSearch() { return QStringLiteral("Clear"); }

QString sessionCount(qsizetype visible)
{
    // Only exactly 1 is singular, so an empty list reads "0 sessions".
    return QString::number(visible) + (visible == 1 ? QStringLiteral(" session") : QStringLiteral(" sessions"));
}

QString matching(const QString &search)
{
    return search.isEmpty() ? QString() : QStringLiteral("\u00B7 matching \"") + search + QLatin1Char('"');
}

QString emptyList(const QString &search)
{
    return search.isEmpty() ? QStringLiteral("No sessions on disk yet.") : QStringLiteral("No sessions match that search.");
}

QString emptyListSymbol(const QString &search)
{
    // Makes the same choice as emptyList, so symbol and sentence belong together for the same
    // search text.
    return search.isEmpty() ? QStringLiteral("archivebox") : QStringLiteral("magnifyingglass");
}

QString logCount(qsizetype logs)
{
    return QString::number(logs) + (logs == 1 ? QStringLiteral(" log") : QStringLiteral(" logs"));
}

QString rowSubtitle(const ArchiveGroup &group)
{
    const QString count = logCount(group.logCount());
    // Without a date the separator goes too, so no dot is left hanging at the end.
    return group.lastDate.isEmpty() ? count : count + kSeparator + group.lastDate;
}

QString detailSubtitle(const ArchiveGroup &group)
{
    QStringList parts{logCount(group.logCount())};
    // With 6 logs, 2 billed adds "2 billed", while 0 or 6 adds nothing. Joining the parts at the
    // end puts separators only between those that are present.
    if (group.billedCount > 0 && group.billedCount < group.logCount())
        parts << QString::number(group.billedCount) + QStringLiteral(" billed");
    if (!group.bundleNames.isEmpty())
        parts << QStringLiteral("in ") + group.bundleNames.join(QStringLiteral(", "));
    return parts.join(kSeparator);
}

QString noSelection() { return QStringLiteral("Select a session to see its logs."); }
// The dash stands for an absent date only; one stored as an empty string stays empty.
QString logDate(const LogRow &log) { return log.date.value_or(QStringLiteral("\u2014")); }
QString logApp(const LogRow &log) { return log.app.value_or(QStringLiteral("Unknown")); }
// A log without a duration is formatted as 0 and not left blank.
QString logDuration(const LogRow &log) { return ArchiveGroups::hoursMinutes(log.duration.value_or(0)); }
QString total() { return QStringLiteral("Total"); }

} // namespace ArchiveTexts
