/*
 * Builds the board's wording from plain values, with no state between calls. The session and hour
 * figures are the part with rules: they pass through roundedWhole(), and a figure it cannot give
 * becomes a dash. cardSecondaryLine() is put together from countLine() and rateText(), while
 * estimateRow() yields the texts and the bar fraction for a card's estimate.
 */
#include "projects/ProjectsTexts.h"

#include "data/DurationText.h"

#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ProjectsTexts {

namespace {
const QString kDash = u"\u2014"_s;
} // namespace

// The plural just adds an "s", so the noun must be a singular that allows it.
QString countLine(qint64 count, const QString &noun)
{
    return u"%1 %2%3"_s.arg(count).arg(noun, count == 1 ? QString() : u"s"_s);
}

QString inboxEmpty(bool hideBilled)
{
    return hideBilled ? u"Everything's assigned."_s : u"Nothing here."_s;
}

// The label names what a click will do, not the present state; the symbol below follows the same
// rule.
QString billedToggle(bool hideBilled)
{
    return hideBilled ? u"Show billed"_s : u"Hide billed"_s;
}

QString billedToggleSymbol(bool hideBilled)
{
    return hideBilled ? u"eye"_s : u"eye.slash"_s;
}

QString timelineToggle(bool open)
{
    return open ? u"Hide timeline"_s : u"Show timeline"_s;
}

QString rateText(const std::optional<double> &price, qint64 trackedSeconds)
{
    // Time of zero or less is turned away before it becomes a divisor. A price of 0 still counts
    // as a price.
    if (!price || trackedSeconds <= 0)
        return kDash + u"/hr"_s;
    // A price of 170 over 7200 seconds is 170 / 2 hours, so "$85/hr effective".
    const auto rate = roundedWhole(*price / (double(trackedSeconds) / 3600.0));
    return rate ? u"$%1/hr effective"_s.arg(*rate) : kDash + u"/hr"_s;
}

QString cardSecondaryLine(const std::optional<QString> &clientName, qint64 sessionCount,
                          const std::optional<double> &price, qint64 trackedSeconds)
{
    QStringList parts;
    if (clientName && !clientName->isEmpty())
        parts.append(*clientName);
    parts.append(countLine(sessionCount, u"session"_s));
    parts.append(rateText(price, trackedSeconds));
    return parts.join(u" \u00B7 "_s);
}

std::optional<EstimateRow> estimateRow(const std::optional<double> &estimatedHours, qint64 trackedSeconds)
{
    // Written as not greater than 0 so that NaN is refused too.
    if (!estimatedHours || !(*estimatedHours > 0))
        return std::nullopt;
    const double e = *estimatedHours;
    const double tracked = double(trackedSeconds) / 3600.0;
    const double fraction = tracked / e;
    EstimateRow row;
    // The percentage is not capped, unlike the bar: 15 hours on a 12 hour estimate read 125% with
    // a full bar. 3780 seconds are 1.05 hours, so 8.75% shows as 9%, and the 10.95 hours remaining
    // become 39420 seconds, "10h 57m left".
    const auto percent = roundedWhole(fraction * 100.0);
    row.progress = (percent ? QString::number(*percent) : kDash) + u"% of "_s + estimateHours(e) + u" estimate"_s;
    const double remaining = e - tracked;
    row.over = remaining < 0;
    // Whole seconds first, so a remainder a hair under a minute is not cut to the one below.
    const auto seconds = roundedWhole(std::fabs(remaining) * 3600.0);
    row.remaining = seconds ? formatHM(*seconds) + (row.over ? u" over"_s : u" left"_s) : kDash;
    // A tiny estimate can push the division to infinity, which fills the bar; negative tracked
    // time leaves it empty.
    row.fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : (fraction > 0 ? 1.0 : 0.0);
    return row;
}

QString noEstimate()
{
    return u"No hour estimate"_s;
}

QString assignHere(qint64 selectedCount)
{
    return u"Assign %1 here"_s.arg(selectedCount);
}

QString selectedCount(qint64 count)
{
    return u"%1 selected"_s.arg(count);
}

QString bulkAssignTitle(qint64 count)
{
    return u"Assign %1 sessions to project"_s.arg(count);
}

QString chipAccessibleName(const QString &name, qint64 seconds)
{
    return name + u", "_s + formatHM(seconds);
}

QString chipToolTip(bool selected, qint64 bulkCount)
{
    if (!selected)
        return u"Click to select \u00B7 Shift-click for a range \u00B7 Ctrl-click to add or remove"_s;
    // The count is the whole selection, since dragging one selected chip moves the others with it.
    return u"Drag to move all "_s
        + (bulkCount == 1 ? u"1 selected session"_s : u"%1 selected sessions"_s.arg(bulkCount));
}

QString inboxRowToolTip(const QString &name, const QString &hint)
{
    return name + u'\n' + hint;
}

QString inboxRowDescription(bool selected)
{
    // Just the opening words depend on the selection; the keyboard help stays the same.
    return (selected ? u"Unassigned session, selected. "_s : u"Unassigned session. "_s)
        + u"Space selects it, Ctrl+Space adds or removes it, Shift with the arrow keys selects a range. To move it "
          u"to a project, open its menu with the Menu key or Shift+F10 and choose Assign to project."_s;
}

QString inboxListName()
{
    return u"Unassigned sessions"_s;
}

} // namespace ProjectsTexts
