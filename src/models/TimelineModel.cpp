/*
 * Lays planned projects out as rows over a run of month columns. The constructor does all the work
 * in a fixed order: it keeps and sorts the dated projects, finds the first and last month, fills
 * the columns, then makes the rows. That order matters, because makeRow places dates through x and
 * columnOf, which read the finished columns. Afterwards the state no longer changes, so a new
 * moment or scale needs a new model.
 */
#include "models/TimelineModel.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// A running count of months, so subtracting two gives the distance in columns even across a year:
// December 2024 is 24299 and January 2025 is 24300.
int monthNumber(const QDate &day)
{
    return day.year() * 12 + day.month() - 1;
}

QDateTime clamped(const QDateTime &date, const QDateTime &low, const QDateTime &high)
{
    // An invalid bound is skipped, so a failed month step in the caller merely leaves that side
    // open.
    if (low.isValid() && date < low)
        return low;
    if (high.isValid() && date > high)
        return high;
    return date;
}

TimelineModel::Tone statusTone(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::upcoming: return TimelineModel::Tone::upcoming;
    case ProjectStatus::inProgress: return TimelineModel::Tone::inProgress;
    case ProjectStatus::completed: return TimelineModel::Tone::completed;
    }
    return TimelineModel::Tone::upcoming;
}

} // namespace

TimelineModel::TimelineModel(const QList<PlannedProject> &projects, const QDateTime &now, Scale scale, Layout layout)
    : m_now(now.toLocalTime()), m_scale(scale), m_layout(layout)
{
    for (const PlannedProject &p : projects) {
        // A project without either date has no place on the axis and gets no row; makeRow relies
        // on this.
        if (p.startDate || p.targetDate)
            m_dated.append(p);
    }
    std::stable_sort(m_dated.begin(), m_dated.end(), [](const PlannedProject &a, const PlannedProject &b) {
        return earliest(a) < earliest(b);
    });

    // A stored year 1 or 9999 must not spread the axis over millennia: the dates that
    // set the columns stay within 50 years of the current month.
    const QDateTime thisMonth = startOfMonth(m_now);
    const QDateTime low = thisMonth.addMonths(-kClampMonths);
    const QDateTime high = thisMonth.addMonths(kClampMonths);
    // Both ends start at the present, so the current month gets a column even when the projects
    // all lie in the past or the future.
    QDateTime first = m_now;
    QDateTime last = m_now;
    for (const PlannedProject &p : std::as_const(m_dated)) {
        for (const auto &date : {p.startDate, p.targetDate}) {
            if (!date)
                continue;
            // Clamping affects the range only. Rows are placed from the stored dates, which
            // columnOf pins to the edges.
            const QDateTime d = clamped(date->toLocalTime(), low, high);
            first = std::min(first, d);
            last = std::max(last, d);
        }
    }

    const QDateTime start = startOfMonth(first);
    const QDateTime lastMonth = startOfMonth(last);
    // The end is exclusive: the first moment of the month after the last column.
    QDateTime end = lastMonth.addMonths(1);
    if (!end.isValid())
        end = lastMonth;
    const int count = std::max(0, monthNumber(end.date()) - monthNumber(start.date()));
    // Pads the axis to a year. June to August gives a count of 3, so nine months are added and the
    // columns run through May.
    if (count < 12) {
        const QDateTime longer = end.addMonths(12 - count);
        if (longer.isValid())
            end = longer;
    }
    for (QDateTime month = start; month.isValid() && month < end;) {
        m_months.append(month);
        const QDateTime next = month.addMonths(1);
        if (!next.isValid() || next <= month)
            break; // a step that fails ends the list
        month = next;
    }

    const int current = columnOf(m_now);
    // columnOf answers -1 or the column count for a date off the axis; both become -1 here.
    m_currentMonth = current >= 0 && current < m_months.size() ? current : -1;
    m_rows.reserve(m_dated.size());
    for (const PlannedProject &p : std::as_const(m_dated))
        m_rows.append(makeRow(p));
}

QString TimelineModel::scaleName(Scale scale)
{
    switch (scale) {
    case Scale::month: return QStringLiteral("Month");
    case Scale::quarter: return QStringLiteral("Quarter");
    case Scale::year: return QStringLiteral("Year");
    }
    return QString();
}

double TimelineModel::columnWidth(Scale scale)
{
    switch (scale) {
    case Scale::month: return 90;
    case Scale::quarter: return 46;
    case Scale::year: return 30;
    }
    return 90;
}

QDateTime TimelineModel::earliest(const PlannedProject &project)
{
    if (project.startDate && project.targetDate)
        return std::min(*project.startDate, *project.targetDate);
    if (project.startDate)
        return *project.startDate;
    if (project.targetDate)
        return *project.targetDate;
    // Sorts an undated project last. The constructor has already dropped those.
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59));
}

QDateTime TimelineModel::startOfMonth(const QDateTime &date)
{
    const QDate day = date.toLocalTime().date();
    // startOfDay gives the first moment that exists, which matters in time zones where a clock
    // change skips midnight.
    const QDateTime first = QDate(day.year(), day.month(), 1).startOfDay();
    return first.isValid() ? first : date;
}

QString TimelineModel::monthLabel(const QDate &month)
{
    // The doubled quote is Qt's escape for a literal apostrophe.
    return QLocale::c().toString(month, month.month() == 1 ? QStringLiteral("MMM ''yy") : QStringLiteral("MMM"));
}

QString TimelineModel::monthShort(const QDate &month)
{
    return QLocale::c().toString(month, QStringLiteral("MMM"));
}

// The content height, capped by the space left after the chrome, but that cap is never under 140.
// Five rows in the default layout need 20 + 7 + 110 + 28 = 165; a limit of 200 leaves 126, so the
// result is 140.
double TimelineModel::scrollH(int rows, double maxHeight, const Layout &layout)
{
    const double content = layout.headerH + layout.rowGap + rows * layout.rowH + std::max(rows - 1, 0) * layout.rowGap;
    const double cap = std::max(maxHeight - layout.chromeH, 140.0);
    return std::min(content, cap);
}

double TimelineModel::rowsHeight() const
{
    const auto n = double(m_dated.size());
    // Without the zero case, an empty list would give minus one gap.
    return n == 0 ? 0 : n * m_layout.rowH + (n - 1) * m_layout.rowGap;
}

int TimelineModel::columnOf(const QDateTime &date) const
{
    if (m_months.isEmpty())
        return -1;
    const int index = monthNumber(date.toLocalTime().date()) - monthNumber(m_months.first().date());
    return std::clamp(index, -1, int(m_months.size()));
}

// Column index plus the elapsed share of that month, times the column width. At 90 pixels, the
// start of 16 April in column 3 is 15 of 30 days in, so 3.5 × 90 = 315. Dates off the axis go to
// its left or right edge.
double TimelineModel::x(const QDateTime &date) const
{
    const int i = columnOf(date);
    if (i < 0)
        return 0;
    if (i >= m_months.size())
        return chartWidth();
    const QDateTime &columnStart = m_months.at(i);
    QDateTime next = i + 1 < m_months.size() ? m_months.at(i + 1) : columnStart.addMonths(1);
    if (!next.isValid())
        next = columnStart;
    // Real seconds: a month with a clock change is an hour shorter or longer.
    const double span = double(columnStart.msecsTo(next));
    // The span is zero when the next month could not be formed. The division then gives NaN or an
    // infinity, which the lines below bring back to 0 or 1.
    double fraction = double(columnStart.msecsTo(date)) / span;
    if (std::isnan(fraction) || fraction < 0)
        fraction = 0;
    fraction = std::min(fraction, 1.0);
    return (i + fraction) * colW();
}

// Compares with the start of today, so a target earlier today is not yet overdue.
bool TimelineModel::isOverdue(const PlannedProject &project) const
{
    return project.status != ProjectStatus::completed && project.targetDate
           && *project.targetDate < m_now.date().startOfDay();
}

bool TimelineModel::active(const PlannedProject &project, int monthIndex) const
{
    // A single date stands for both ends, which makes that project active in one month.
    const std::optional<QDateTime> a = project.startDate ? project.startDate : project.targetDate;
    const std::optional<QDateTime> b = project.targetDate ? project.targetDate : project.startDate;
    if (!a || !b || monthIndex < 0 || monthIndex >= m_months.size())
        return false;
    const QDateTime low = std::min(*a, *b);
    const QDateTime high = std::max(*a, *b);
    const QDateTime &month = m_months.at(monthIndex);
    QDateTime monthEnd = month.addMonths(1);
    if (!monthEnd.isValid())
        monthEnd = month;
    // Whole months are compared, so 20 March to 5 May fills March, April and May.
    return monthEnd > startOfMonth(low) && !(month > startOfMonth(high));
}

QString TimelineModel::axisLabel(int monthIndex) const
{
    const QDate month = m_months.value(monthIndex).date();
    return m_scale == Scale::year ? monthShort(month) : monthLabel(month);
}

TimelineModel::Row TimelineModel::makeRow(const PlannedProject &project) const
{
    Row row;
    row.project = project;
    row.statusTone = statusTone(project.status);
    row.tone = isOverdue(project) ? Tone::overdue : row.statusTone;
    row.completed = project.status == ProjectStatus::completed;
    constexpr double kMinBar = 10;
    constexpr double kMarkerHalf = 5.5;
    // Needs at least one date: the other branch reads the target without checking when there is no
    // start.
    if (project.startDate && project.targetDate) {
        row.shape = Row::Shape::bar;
        row.barX = x(*project.startDate);
        // A target before the start gives a negative width, which becomes the minimum bar drawn
        // from the start.
        row.barW = std::max(x(*project.targetDate) - row.barX, kMinBar);
    } else {
        const bool startOnly = project.startDate.has_value();
        row.shape = startOnly ? Row::Shape::hollowMarker : Row::Shape::solidMarker;
        // The left edge of a marker centred on its date, held at 0 so it is not cut off at the
        // axis start.
        row.markerX = std::max(x(startOnly ? *project.startDate : *project.targetDate) - kMarkerHalf, 0.0);
    }
    // The Year cells run from the earlier date's month through the later one's, a
    // target before the start included; the same test as `active`, as column indices.
    const QDateTime a = project.startDate ? *project.startDate : *project.targetDate;
    const QDateTime b = project.targetDate ? *project.targetDate : *project.startDate;
    // A range wholly off the axis comes out empty: before it, first is 0 and last is -1; after it,
    // first is one more than last.
    row.firstActive = std::max(columnOf(std::min(a, b)), 0);
    row.lastActive = std::min(columnOf(std::max(a, b)), int(m_months.size()) - 1);
    return row;
}
