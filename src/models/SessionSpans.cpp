/*
 * Turns the session log into the spans of one session and works out what is shown for them: summed
 * seconds, an app name and whether a project line appears. Nothing is kept between calls: build
 * makes the list, and the other functions read spans passed to them.
 */
#include "models/SessionSpans.h"

#include "data/SaturatingAdd.h"

#include <algorithm>

namespace SessionSpans {

namespace {
std::optional<QDateTime> startOf(const std::optional<StartedTimestamp> &started)
{
    if (!started)
        return std::nullopt;
    return started->date();
}
}

QList<Span> build(const SessionsFile &log, const QString &sessionName)
{
    // Pointers into the log, valid because the log outlives this call; the spans copy what they
    // need.
    QList<const LogRow *> rows;
    for (const LogRow &row : log.sessions) {
        if (row.project.value_or(QString()) == sessionName)
            rows.append(&row);
    }
    QList<Span> spans;
    // Only the first row flagged major is considered. If its segments are absent or empty, the
    // plain rows are listed, that row included, and a later major row is not tried.
    const auto bundle = std::find_if(rows.cbegin(), rows.cend(), [](const LogRow *row) { return row->major.value_or(false); });
    if (bundle != rows.cend() && (*bundle)->segments && !(*bundle)->segments->isEmpty()) {
        for (const SessionSegment &segment : *(*bundle)->segments)
            spans.append(Span{segment.app, segment.project, startOf(segment.started), segment.duration.value_or(0)});
    } else {
        for (const LogRow *row : rows)
            spans.append(Span{row->app, row->project, startOf(row->started), row->duration.value_or(0)});
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) {
        // Two spans without a start compare equal, which keeps the ordering consistent and leaves
        // their order to the stable sort.
        if (!a.started || !b.started)
            return !a.started && b.started;
        return *a.started < *b.started;
    });
    return spans;
}

qint64 totalSeconds(const QList<Span> &spans)
{
    qint64 total = 0;
    for (const Span &span : spans)
        total = addSaturating(total, span.duration);
    return total;
}

QString displayName(const Span &span)
{
    return span.app.value_or(QStringLiteral("Unknown app"));
}

bool showsProjectLine(const Span &span, const QString &sessionName)
{
    // Matched as a lower-case substring, so longer names containing either word count too.
    const QString name = displayName(span).toLower();
    if (name.contains(QLatin1String("lightroom")) || name.contains(QLatin1String("imagen")))
        return false;
    return span.project && !span.project->isEmpty() && *span.project != sessionName;
}

} // namespace SessionSpans
