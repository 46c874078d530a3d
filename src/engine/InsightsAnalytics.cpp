/*
 * Walks a session log once and gathers, for one time window, the hours per weekday and clock hour,
 * days worked, streaks, late nights and the busiest applications. buildFromLog drops rows whose
 * start is unreadable or before the window and hands the rest to the accumulator as manual or
 * tracked. Sums grow row by row, while finish has to follow the last row, because streaks need the
 * day list sorted and distinct. The tagline is built last, since it reads the peak hour, the late
 * nights and the current streak.
 */
#include "engine/InsightsAnalytics.h"

#include "data/SaturatingAdd.h"
#include "data/TextOrder.h"
#include "engine/InsightsFormat.h"
#include "engine/LocalOffsets.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <numeric>
#include <vector>

namespace InsightsScopes {

QString rawValue(InsightsScope scope)
{
    // With no default label a compiler can warn when a new scope is not handled; the return below
    // serves values outside the enum.
    switch (scope) {
    case InsightsScope::days7: return QStringLiteral("days7");
    case InsightsScope::days30: return QStringLiteral("days30");
    case InsightsScope::days90: return QStringLiteral("days90");
    case InsightsScope::year: return QStringLiteral("year");
    case InsightsScope::all: return QStringLiteral("all");
    }
    return QString();
}

QString label(InsightsScope scope)
{
    switch (scope) {
    case InsightsScope::days7: return QStringLiteral("7 days");
    case InsightsScope::days30: return QStringLiteral("30 days");
    case InsightsScope::days90: return QStringLiteral("90 days");
    case InsightsScope::year: return QStringLiteral("1 year");
    case InsightsScope::all: return QStringLiteral("All time");
    }
    return QString();
}

std::optional<QDateTime> rangeStart(InsightsScope scope, const QDateTime &now)
{
    // Converted first so that the steps are local calendar days, not blocks of 24 hours. A year
    // back from 29 February lands on 28 February.
    const QDateTime local = now.toLocalTime();
    switch (scope) {
    case InsightsScope::days7: return local.addDays(-7);
    case InsightsScope::days30: return local.addDays(-30);
    case InsightsScope::days90: return local.addDays(-90);
    case InsightsScope::year: return local.addYears(-1);
    case InsightsScope::all: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace InsightsScopes

namespace InsightsAnalytics {

namespace {

constexpr qint64 kMsPerHour = 3600 * 1000;
constexpr double kMsPerHourF = 3600.0 * 1000.0;

// The range wraps midnight, 23:00 to 04:59, hence the "or".
bool lateHour(int hour) { return hour < 5 || hour == 23; }

// The moment a row started, from the row as the log keeps it.
std::optional<qint64> startMs(const SessionLog &log, const SessionLog::RowDetail &row)
{
    if (row.flags & SessionLog::RowDetail::startedNumber) {
        // The common form, read without building a date: the same range as StartedTimestamp::date().
        const double s = row.started;
        // Seconds up to 1e14 become at most 1e17 milliseconds, well inside 64 bits, so the
        // rounding below can't overflow.
        if (!std::isfinite(s) || std::fabs(s) > 1e14)
            return std::nullopt;
        return qint64(std::llround(s * 1000.0));
    }
    if (!(row.flags & SessionLog::RowDetail::startedText))
        return std::nullopt;
    // For a text row `started` is an index into the log's table of texts, not a time.
    const std::optional<QDateTime> moment = StartedTimestamp::iso(log.startedTexts[qsizetype(row.started)]).date();
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->toMSecsSinceEpoch();
}

// The end of a row's slicing: start plus the duration, never past the longest row.
qint64 endMs(qint64 start, qint64 seconds)
{
    // The cap is applied in seconds, before the multiplication, so a huge duration can't overflow:
    // 366 days are 31,622,400 seconds.
    constexpr qint64 longest = kLongestRowDays * 24 * 3600;
    return start + std::min(seconds, longest) * 1000;
}

// Writes sums straight into the caller's snapshot and holds back in its own lists whatever needs
// all rows, until finish settles it. It keeps references to the snapshot and the log, so both must
// outlive it.
class Accumulator
{
public:
    Accumulator(InsightsSnapshot &snap, const SessionLog &log)
        : m_snap(snap), m_log(log), m_appSlot(size_t(log.apps.size()), kUnseen)
    {
    }

    // `day` is the row's date as a Julian day, or SessionLog::kNoDay.
    void addManual(qint32 day, qint64 seconds)
    {
        // Manual rows count towards days worked and streaks, but not towards the heatmap, late
        // nights or applications.
        m_snap.manualSessionCount += 1;
        m_snap.manualSeconds = addSaturating(m_snap.manualSeconds, seconds);
        if (day != SessionLog::kNoDay)
            work(m_worked, day);
    }

    // `app` is the row's application id in the log.
    void addTracked(qint32 appId, qint64 start, qint64 seconds)
    {
        m_snap.sessionCount += 1;
        m_snap.totalSeconds = addSaturating(m_snap.totalSeconds, seconds);
        const LocalOffsets::Span &first = m_offsets.at(start);
        const qint64 startDay = LocalOffsets::julianDay(LocalOffsets::localMs(first, start));
        // Done before the early return, so a row of zero length still makes its day a worked one.
        work(m_worked, startDay);
        if (seconds <= 0)
            return;

        HourValues *app = appHours(appId);
        const qint64 end = endMs(start, seconds);
        bool late = false;
        // Cuts the row into slices that each lie within one local clock hour. With a steady
        // offset, 22:40 to 00:10 gives 20 minutes to hour 22, 60 to hour 23 and 10 to hour 0 in
        // the next day's row.
        for (qint64 cursor = start; cursor < end;) {
            const LocalOffsets::Span &span = m_offsets.at(cursor);
            const qint64 local = LocalOffsets::localMs(span, cursor);
            // The remainder of a negative time is negative in C++, so it is lifted into range: -1
            // becomes 3,599,999.
            const qint64 intoHour = ((local % kMsPerHour) + kMsPerHour) % kMsPerHour;
            // Ending at the span's limit as well makes the next turn look the offset up again, so
            // no slice mixes two offsets.
            const qint64 boundary = std::min(cursor + (kMsPerHour - intoHour), span.toMs);
            const qint64 sliceEnd = std::min(end, boundary);
            // A slice that makes no progress would keep the loop running forever.
            if (sliceEnd <= cursor)
                break;
            const int hour = LocalOffsets::hourOfDay(local);
            const int row = LocalOffsets::weekdayRow(LocalOffsets::julianDay(local));
            const double hours = double(sliceEnd - cursor) / kMsPerHourF;
            m_snap.heatmap[size_t(row)][size_t(hour)] += hours;
            m_hourTotals[size_t(hour)] += hours;
            if (app)
                (*app)[size_t(hour)] += hours;
            late = late || lateHour(hour);
            cursor = sliceEnd;
        }
        // Booked on the day the row began, so one that runs through midnight marks a single late
        // night.
        if (late)
            work(m_late, startDay);
    }

    void finish(const QDateTime &now)
    {
        // work() drops only repeats that follow each other, so a day can still occur several times
        // and out of order. The counts below and the search in settleStreaks need each day once,
        // in order.
        for (std::vector<qint64> *days : {&m_worked, &m_late}) {
            std::sort(days->begin(), days->end());
            days->erase(std::unique(days->begin(), days->end()), days->end());
        }
        m_snap.daysWorked = int(m_worked.size());
        m_snap.lateNightCount = int(m_late.size());
        settlePeak();
        settleStreaks(now.toLocalTime().date().toJulianDay());
        settleApps();
    }

private:
    static constexpr qsizetype kUnseen = -1;
    static constexpr qsizetype kNone = -2; // no application, or the empty name

    // Rows of one day sit together: most repeat the day before them, and are let go
    // here instead of by the sort.
    static void work(std::vector<qint64> &days, qint64 day)
    {
        if (days.empty() || days.back() != day)
            days.push_back(day);
    }

    HourValues *appHours(qint32 id)
    {
        // Null tells the caller that the row belongs to no named application; its hours still
        // reach the heatmap.
        if (id == SessionLog::kAbsent)
            return nullptr;
        // The slot remembers the outcome, so a name is looked at once per id. The returned pointer
        // goes into m_apps and may dangle after the next append, so it is used for one row only.
        qsizetype &slot = m_appSlot[size_t(id)];
        if (slot == kUnseen) {
            const QString &name = m_log.apps.at(id);
            slot = name.isEmpty() ? kNone : m_apps.size();
            if (slot != kNone)
                m_apps.append(AppHours{name, {}});
        }
        return slot == kNone ? nullptr : &m_apps[slot].perHour;
    }

    void settlePeak()
    {
        const auto peak = std::max_element(m_hourTotals.cbegin(), m_hourTotals.cend()); // first of equals
        // Without any tracked time both peaks stay unset, which buildTagline answers with its "not
        // enough sessions" text.
        if (*peak <= 0)
            return;
        const int hour = int(peak - m_hourTotals.cbegin());
        // The peak weekday is the busiest row within the peak hour's column, not the busiest day
        // overall. The strict comparison gives ties to the earlier weekday.
        int best = 0;
        for (int row = 1; row < 7; ++row) {
            if (m_snap.heatmap[size_t(row)][size_t(hour)] > m_snap.heatmap[size_t(best)][size_t(hour)])
                best = row;
        }
        m_snap.peakHour = hour;
        m_snap.peakWeekday = best;
    }

    void settleStreaks(qint64 today)
    {
        const std::vector<qint64> &days = m_worked; // sorted, distinct
        int run = 0;
        for (size_t i = 0; i < days.size(); ++i) {
            // Worked days 10, 11, 12 and 15 give runs of 1, 2, 3 and 1, so the longest streak is
            // 3.
            run = (i > 0 && days[i] - days[i - 1] == 1) ? run + 1 : 1;
            m_snap.longestStreak = std::max(m_snap.longestStreak, run);
        }
        // Each step back consumes one worked day, so the walk ends within their number.
        const auto worked = [&](qint64 day) { return std::binary_search(days.cbegin(), days.cend(), day); };
        // A streak isn't broken by a today without work so far: the count then starts from
        // yesterday, and is 0 if that day is missing too.
        qint64 day = worked(today) ? today : today - 1;
        int current = 0;
        while (worked(day)) {
            ++current;
            --day;
        }
        m_snap.currentStreak = current;
    }

    void settleApps()
    {
        auto total = [](const AppHours &a) { return std::accumulate(a.perHour.cbegin(), a.perHour.cend(), 0.0); };
        // Pairs of total and index are sorted, so each total is summed once and the hour arrays
        // stay where they are.
        std::vector<std::pair<double, qsizetype>> order;
        order.reserve(size_t(m_apps.size()));
        for (qsizetype i = 0; i < m_apps.size(); ++i)
            order.emplace_back(total(m_apps.at(i)), i);
        // Equal totals are settled by name, not by the order in which the applications turned up
        // in the log.
        std::sort(order.begin(), order.end(), [&](const auto &a, const auto &b) {
            if (a.first != b.first)
                return a.first > b.first;
            return TextOrder::less(m_apps.at(a.second).nle, m_apps.at(b.second).nle);
        });
        for (size_t i = 0; i < order.size() && i < 6; ++i)
            m_snap.perNLEHourly.append(m_apps.at(order[i].second));
    }

    InsightsSnapshot &m_snap;
    const SessionLog &m_log;
    LocalOffsets m_offsets;
    std::vector<qint64> m_worked; // Julian days; sorted and distinct once finished
    std::vector<qint64> m_late;
    // Column sums of the heatmap, kept alongside it so that settlePeak needn't add up seven rows
    // per hour.
    HourValues m_hourTotals{};
    std::vector<qsizetype> m_appSlot; // by application id: its place in m_apps
    QList<AppHours> m_apps;
};

} // namespace

InsightsSnapshot build(const QList<LogRow> &rows, InsightsScope scope, const QDateTime &now)
{
    return buildFromLog(*SessionLog::fromRows(rows), scope, now);
}

InsightsSnapshot buildFromLog(const SessionLog &log, InsightsScope scope, const QDateTime &now)
{
    const std::optional<QDateTime> from = InsightsScopes::rangeStart(scope, now);
    // For "All time" the lowest 64-bit value serves as the start, so the comparison in the loop
    // drops nothing.
    const qint64 fromMs = from ? from->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();

    InsightsSnapshot snap;
    Accumulator acc(snap, log);
    for (size_t i = 0; i < log.rows.size(); ++i) {
        const SessionLog::RowDetail &detail = log.details[i];
        const std::optional<qint64> start = startMs(log, detail);
        if (!start || *start < fromMs)
            continue;
        const SessionLog::RowRecord &row = log.rows[i];
        // A row with a negative duration still counts as a session but adds no time.
        const qint64 seconds = std::max<qint64>(0, row.seconds);
        // A manual row takes its day from its date field, a tracked one from its start, though
        // both need a readable start to get this far.
        if (detail.flags & SessionLog::RowDetail::manualTrue)
            acc.addManual(log.dayOf(row.date), seconds);
        else
            acc.addTracked(row.app, *start, seconds);
    }
    acc.finish(now);
    snap.personalityTagline = buildTagline(snap);
    return snap;
}

QString buildTagline(const InsightsSnapshot &snap)
{
    if (!snap.peakHour)
        return QStringLiteral("Not enough sessions in this window to see a pattern yet.");
    const int h = *snap.peakHour;
    // Hours 0 to 4 fail each test and fall through to the last phrase.
    const char *phrase = h >= 5 && h <= 9     ? "an early-morning"
                         : h >= 10 && h <= 12 ? "a late-morning"
                         : h >= 13 && h <= 16 ? "an afternoon"
                         : h >= 17 && h <= 20 ? "an evening"
                         : h >= 21            ? "a night"
                                              : "an after-hours";
    QString text = QStringLiteral("You're ") + QLatin1String(phrase) + QStringLiteral(" editor, peak hour ")
                   + InsightsFormat::hourLabel(h) + QLatin1Char('.');
    // At most one sentence is added, and late nights win: with 6 late nights and a 10-day streak
    // only the late nights are mentioned.
    if (snap.lateNightCount >= 5)
        text += QStringLiteral(" You've worked past 11pm on %1 days.").arg(snap.lateNightCount);
    else if (snap.currentStreak >= 5)
        text += QStringLiteral(" You're on a %1-day streak.").arg(snap.currentStreak);
    return text;
}

} // namespace InsightsAnalytics
