/*
 * Builds the wording of the session sheets, mostly by joining fixed sentences with names, counts
 * and durations passed in as arguments. No function keeps state, so each result depends on its
 * arguments and, for dates and clock times, on the locale and the local time zone. Lengths in
 * seconds go through formatHM(), which keeps them in the same form from sheet to sheet. The two
 * span functions accept spans without a start and fall back to a count or to an empty string.
 */
#include "sessions/SessionSheetTexts.h"

#include "data/DurationText.h"
#include "kit/ClockTime.h"

namespace SessionSheetTexts {

QString createTitle()
{
    return QStringLiteral("Add Session");
}

QString createSubtitle()
{
    return QStringLiteral("Manual entry for time you didn't auto-track.");
}

QString createAction()
{
    return QStringLiteral("Add Session");
}

QString createNameHint()
{
    return QStringLiteral("Use the project name your creative app reports when possible. It lets the auto-tracker "
                          "line up future logs under the same session.");
}

QString createClosingHint()
{
    return QStringLiteral("Manual sessions are flagged `manual: true` on disk so reports can distinguish them from "
                          "auto-tracked time if needed.");
}

QString createFailed()
{
    return QStringLiteral("Couldn't write the session. Try again?");
}

QString splitTitle()
{
    return QStringLiteral("Split Session");
}

QString splitSubtitle(const QString &sourceName, qint64 totalSeconds)
{
    return sourceName + QStringLiteral("  \u00B7  ") + formatHM(totalSeconds) + QStringLiteral(" total");
}

QString splitAction(int segments)
{
    return QStringLiteral("Split into %1 sessions").arg(segments);
}

// The numbers are filled in one after the other: the first arg() replaces %1 and the second %2, so
// 3 and 6 give "3 of 6 segments".
QString splitCounter(int segments, int maximum)
{
    return QStringLiteral("%1 of %2 segments").arg(segments).arg(maximum);
}

QString splitHint(const QString &sourceName)
{
    return QStringLiteral("Splitting replaces the original logs with one summary entry per segment. Individual log "
                          "timestamps under ")
        + sourceName + QStringLiteral(" collapse but the most-recent date carries over.");
}

QString splitFailed()
{
    return QStringLiteral("Couldn't split, the original session may have already changed. Try again?");
}

QString splitChanged(qint64 secondsNow)
{
    return QStringLiteral("The session changed while this sheet was open and is now %1. Nothing was split; "
                          "open Split again to divide the new total.")
        .arg(formatHM(secondsNow));
}

QString mergeTitle()
{
    return QStringLiteral("Merge Session");
}

// The name is joined with + and not passed through arg(), so a session called "100%1" appears
// exactly as it was typed.
QString mergeSubtitle(const QString &sourceName, qint64 sourceSeconds)
{
    return sourceName + QStringLiteral("  \u00B7  ") + formatHM(sourceSeconds);
}

QString mergeNoCandidates()
{
    return QStringLiteral("No other sessions to merge with yet. Add another session first, then come back.");
}

QString mergePickPrompt()
{
    return QStringLiteral("Pick a session above to merge into.");
}

QString mergeChange(qint64 before, qint64 after)
{
    return formatHM(before) + QStringLiteral(" \u2192 ") + formatHM(after);
}

QString mergeHint(const QString &sourceName)
{
    return QStringLiteral("Merging is non-destructive, every log under \"") + sourceName
        + QStringLiteral("\" just gets renamed. To undo, use Split.");
}

QString mergeFailed()
{
    return QStringLiteral("Couldn't merge, the source session may have already changed. Try again?");
}

QString inspectEmpty()
{
    return QStringLiteral("No detail available for this session.");
}

// Only exactly one takes the singular; zero reads "0 spans".
QString spanCount(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" span") : QStringLiteral(" spans"));
}

QString inspectTotal(qint64 seconds)
{
    return QStringLiteral("Total ") + formatHM(seconds);
}

QString inspectDates(const QList<SessionSpans::Span> &spans, const QLocale &locale)
{
    // Both are set by the first span that has a start, so a value in earliest guarantees one in
    // latest. The spans need not be sorted.
    std::optional<QDateTime> earliest;
    std::optional<QDateTime> latest;
    for (const SessionSpans::Span &span : spans) {
        if (!span.started)
            continue;
        if (!earliest || *span.started < *earliest)
            earliest = span.started;
        if (!latest || *span.started > *latest)
            latest = span.started;
    }
    if (!earliest)
        return spanCount(spans.size());
    const QString format = QStringLiteral("MMM d, yyyy");
    // The day is taken after conversion to local time: a start at 23:30 UTC on Mar 8 counts as Mar
    // 9 in a zone one hour ahead. Two starts on the same local day format to the same text, which
    // is how the last line decides between one date and a range.
    const QString first = locale.toString(earliest->toLocalTime().date(), format);
    const QString last = locale.toString(latest->toLocalTime().date(), format);
    return first == last ? first : first + QStringLiteral(" \u2013 ") + last;
}

QString spanTimes(const SessionSpans::Span &span, const QLocale &locale)
{
    if (!span.started)
        return QString();
    const QDateTime start = span.started->toLocalTime();
    const QString from = ClockTime::text(start.time(), locale);
    // A zero or negative length has no end to show.
    if (span.duration < 1)
        return from;
    // The seconds are added to the full date and time, not to the clock time alone, so the end is
    // right across midnight or a clock change: 11:30 PM plus 3600 seconds ends at 12:30 AM. The
    // text does not mention that the day changed.
    return from + QStringLiteral(" \u2013 ") + ClockTime::text(start.addSecs(span.duration).time(), locale);
}

} // namespace SessionSheetTexts
