/*
 * Builds the dashboard's short texts and a few layout numbers from plain values, without keeping
 * state. Greeting picks the phrase for the hour and the first word of the name. In DashboardTexts,
 * roundedWhole is the guarded step from double to integer that invoiceTitle and the companion
 * card's figures depend on, and countOf supplies the plural for session counts.
 */
#include "dashboard/DashboardTexts.h"

#include <cmath>
#include <limits>

namespace Greeting {

namespace {

// Covers tabs and Unicode space separators such as the no-break space, but not line breaks.
bool isHorizontalSpace(QChar c)
{
    return c == u'\t' || (c.category() == QChar::Separator_Space);
}

QString trimmedHorizontally(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isHorizontalSpace(text.at(start)))
        ++start;
    while (end > start && isHorizontalSpace(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

// Morning runs from 5 to 11 and afternoon from 12 to 16; every other hour is evening, including 0
// to 4. At 9, " Ada Lovelace" gives "Good morning, Ada." and a blank name gives "friend".
QString pick(int hour, const QString &name)
{
    const QString phrase = hour >= 5 && hour <= 11   ? QStringLiteral("Good morning")
                           : hour >= 12 && hour <= 16 ? QStringLiteral("Good afternoon")
                                                      : QStringLiteral("Good evening");
    const QString trimmed = trimmedHorizontally(name);
    QString namePart = QStringLiteral("friend");
    if (!trimmed.isEmpty()) {
        const QStringList words = trimmed.split(u' ', Qt::SkipEmptyParts);
        namePart = words.isEmpty() ? trimmed : words.first();
    }
    return phrase + QStringLiteral(", ") + namePart + u'.';
}

} // namespace Greeting

namespace DashboardTexts {

bool mainRowWide(int width)
{
    return width >= kWideRowMinimum;
}

QString periodTitle(Period period)
{
    switch (period) {
    case Period::today: return QStringLiteral("Today");
    case Period::week: return QStringLiteral("This Week");
    case Period::month: return QStringLiteral("This Month");
    case Period::year: return QStringLiteral("This Year");
    case Period::all: return QStringLiteral("All Time");
    }
    // Reached only by a value outside the enumerators listed above.
    return QString();
}

std::optional<qint64> roundedWhole(double value)
{
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The lower bound is allowed because -2^63 itself fits in qint64. Converting anything outside
    // the range would be undefined.
    if (!std::isfinite(value) || value >= limit || value < -limit)
        return std::nullopt;
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = std::round(value);
    if (rounded >= limit || rounded < -limit)
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

QString timeTrackedSubtitle(qint64 total)
{
    return total != 0 ? QStringLiteral("this period") : QStringLiteral("no sessions yet");
}

QString percentOfTotal(qint64 part, qint64 total)
{
    if (total < 1)
        return QStringLiteral("0% of total");
    // Drops the fraction, so 1999 of 3000 gives 66. The product is taken in double, where a large
    // part cannot overflow as it could in qint64.
    const double share = std::trunc(double(part) * 100.0 / double(total));
    constexpr double limit = 9223372036854775808.0;
    const qint64 whole = std::isfinite(share) && share < limit && share >= -limit ? qint64(share) : 0;
    return QString::number(whole) + QStringLiteral("% of total");
}

QString countOf(qint64 count, const QString &singular)
{
    // Only exactly 1 is singular: "1 session", but "0 sessions".
    return QString::number(count) + u' ' + singular + (count == 1 ? QString() : QStringLiteral("s"));
}

std::optional<QString> sessionsSubtitle(qint64 count)
{
    if (count == 0)
        return std::nullopt;
    return countOf(count, QStringLiteral("session"));
}

QString unassignedTitle(qint64 count)
{
    return QString::number(count) + QStringLiteral(" unassigned ") + QStringLiteral("session")
           + (count == 1 ? QString() : QStringLiteral("s"));
}

QString invoiceTitle(const InvoiceRecord &invoice)
{
    QString name = QStringLiteral("Invoice");
    // An empty client name counts as missing, so the id is tried next and the plain word "Invoice"
    // is the last resort.
    if (invoice.client_name && !invoice.client_name->isEmpty())
        name = *invoice.client_name;
    else if (invoice.id)
        name = *invoice.id;
    // A total that is absent or does not fit leaves the amount out; 1249.5 shows as $1250, without
    // grouping.
    const std::optional<qint64> total = invoice.total ? roundedWhole(*invoice.total) : std::nullopt;
    if (!total)
        return name + QStringLiteral(" \u00B7 unpaid");
    return name + QStringLiteral(" \u00B7 $") + QString::number(*total) + QStringLiteral(" unpaid");
}

QString moreOutstanding(qsizetype more)
{
    return QStringLiteral("+ ") + QString::number(more) + QStringLiteral(" more outstanding");
}

QString stripProjectName(const std::optional<QString> &project)
{
    // The literal name "Unknown" is treated like no project at all.
    if (!project || project->isEmpty() || *project == QStringLiteral("Unknown"))
        return QStringLiteral("Detecting project\u2026");
    return *project;
}

// Scales against the largest entry: 1800 s of 7200 s in 200 px gives 50 px. Negative seconds count
// as 0, and a largest value below 1 counts as 1 to keep the division defined.
int barWidth(qint64 seconds, qint64 largest, int available, int minimum)
{
    const double scale = double(std::max<qint64>(largest, 1));
    const double width = double(std::max(available, 0)) * double(std::max<qint64>(seconds, 0)) / scale;
    // Limiting the width before the int cast keeps it in range. The upper bound is never below the
    // minimum, since std::clamp requires ordered bounds; if less room than the minimum is
    // available, the minimum wins.
    return std::clamp(int(std::min(width, double(available))), minimum, std::max(minimum, available));
}

} // namespace DashboardTexts
