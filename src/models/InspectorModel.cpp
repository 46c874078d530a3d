/*
 * Turns a project, its sessions and the decoded log into the texts and numbers the inspector
 * shows. derive() is the entry point: it fills the money and hour texts first, then the projection
 * when there is a positive estimate, and last the activity per day and the share per app. The
 * functions hold no state, and a value that is absent or too large to convert becomes the "Not
 * set" text instead of a misleading number. Days are summed from the log's rows, while app shares
 * come from the session summaries.
 */
#include "models/InspectorModel.h"

#include "data/DurationText.h"
#include "engine/FinanceData.h"
#include "engine/SessionLog.h"
#include "models/BoardRules.h"
#include "models/HourFigures.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace InspectorModel {

namespace {
const QString kOther = u"Other"_s;

// Whole seconds of an hour count, or none when they would not fit in 64 bits.
std::optional<qint64> wholeSeconds(double hours)
{
    return HourFigures::roundedWhole(hours * 3600.0);
}

// Treats zero, negative and NaN values as absent, so callers can divide by what is left.
std::optional<double> positive(std::optional<double> value)
{
    return value && *value > 0 ? value : std::nullopt;
}
} // namespace

QString notSet()
{
    return u"Not set"_s;
}

// Rounds to whole dollars, half away from zero: 62.5 gives "$63/hr".
QString rateOrNotSet(std::optional<double> rate)
{
    const auto whole = rate ? HourFigures::roundedWhole(*rate) : std::nullopt;
    return whole ? u"$%1/hr"_s.arg(*whole) : notSet();
}

QString remainingText(std::optional<double> estimatedHours, qint64 trackedSeconds)
{
    const auto estimate = positive(estimatedHours);
    if (!estimate)
        return notSet();
    const double d = *estimate - double(trackedSeconds) / 3600.0;
    // A thousandth of an hour is 3.6 seconds: a smaller gap on either side counts as reached. With
    // an estimate of 10 hours and 32400 seconds tracked, d is 1 and the text ends in " left".
    if (std::fabs(d) < 0.001)
        return u"Estimate reached"_s;
    const auto seconds = wholeSeconds(std::fabs(d));
    if (!seconds)
        return notSet();
    return formatHM(*seconds) + (d > 0 ? u" left"_s : u" over"_s);
}

QList<InspectorDay> dailyActivity(const SessionLog &log, const QList<SessionSummary> &sessions,
                                  const QLocale &locale)
{
    // Names are turned into the log's indexes once, so the pass over all rows compares integers
    // instead of strings. A session whose name the log doesn't hold adds nothing.
    QSet<qint32> wanted;
    for (const SessionSummary &s : sessions) {
        const auto it = log.nameIndex.constFind(s.name);
        if (it != log.nameIndex.cend())
            wanted.insert(*it);
    }
    std::map<qint32, qint64> byDate; // date index → seconds
    for (const SessionLog::RowRecord &row : log.rows) {
        // Both absent marks are tested before the date index is used to look into log.dates.
        if (row.name == SessionLog::kAbsent || row.date == SessionLog::kAbsent || !wanted.contains(row.name))
            continue;
        if (log.dates[row.date].isEmpty())
            continue;
        byDate[row.date] += row.seconds;
    }
    QList<InspectorDay> days;
    days.reserve(qsizetype(byDate.size()));
    for (const auto &[date, seconds] : byDate) {
        const QString &text = log.dates[date];
        const QDate parsed = QDate::fromString(text, u"yyyy-MM-dd"_s);
        // A date that doesn't parse keeps its raw text as the label, so its seconds are still
        // shown.
        days.append({text, parsed.isValid() ? locale.toString(parsed, u"MMM d"_s) : text, seconds});
    }
    // The map is ordered by date index, which need not follow the calendar. For yyyy-MM-dd, text
    // order is date order.
    std::sort(days.begin(), days.end(), [](const InspectorDay &a, const InspectorDay &b) { return a.day < b.day; });
    return days;
}

QList<InspectorAppShare> appShares(const QList<SessionSummary> &sessions, qint64 trackedSeconds)
{
    if (trackedSeconds <= 0)
        return {};
    QList<InspectorAppShare> shares;
    // Maps each app to its position in `shares`, which keeps the order of first appearance until
    // the sort.
    QHash<QString, qsizetype> slot;
    const auto add = [&](const QString &app, qint64 seconds) {
        auto it = slot.constFind(app);
        if (it == slot.cend()) {
            it = slot.insert(app, shares.size());
            shares.append({app, 0});
        }
        shares[*it].seconds += seconds;
    };
    qint64 sum = 0;
    for (const SessionSummary &s : sessions) {
        add(s.app && !s.app->isEmpty() ? *s.app : kOther, s.seconds);
        sum += s.seconds;
    }
    // Tracked time that no session accounts for goes to "Other", joining an entry already there:
    // sessions of 3000 seconds out of 3600 tracked add 600. When the sessions sum to more, nothing
    // is taken away.
    if (sum < trackedSeconds)
        add(kOther, trackedSeconds - sum);
    // Stable, so that apps with equal seconds stay in the order in which they were first met.
    std::stable_sort(shares.begin(), shares.end(),
                     [](const InspectorAppShare &a, const InspectorAppShare &b) { return a.seconds > b.seconds; });
    return shares;
}

InspectorFigures derive(const ProjectInspectorInputs &inputs, const SessionLog &log, const QLocale &locale)
{
    const PlannedProject &p = inputs.project;
    const double trackedHours = double(inputs.trackedSeconds) / 3600.0;
    InspectorFigures f;
    f.title = BoardRules::displayName(p.name);
    f.invoiced = p.invoicedAt.has_value();
    if (p.clientName && !p.clientName->isEmpty())
        f.client = *p.clientName;
    const qsizetype n = inputs.sessions.size();
    f.sessionCount = u"\u00B7 %1 session%2"_s.arg(n).arg(n == 1 ? QString() : u"s"_s);

    f.budget = p.price ? FinanceData::money(*p.price, 0) : notSet();
    f.hoursTracked = formatHM(inputs.trackedSeconds);
    f.remaining = remainingText(p.estimatedHours, inputs.trackedSeconds);
    // Without tracked time there is no rate, which also avoids dividing by zero. A price of 1000
    // over 36000 seconds is 10 hours at "$100/hr".
    f.effectiveRate = rateOrNotSet(p.price && trackedHours > 0 ? std::optional(*p.price / trackedHours) : std::nullopt);
    f.projectedHours = p.estimatedHours ? HourFigures::estimateHours(*p.estimatedHours) : notSet();
    const auto estimate = positive(p.estimatedHours);
    f.rateAtProjected = rateOrNotSet(p.price && estimate ? std::optional(*p.price / *estimate) : std::nullopt);

    if (estimate) {
        InspectorProjection projection;
        const double ratio = trackedHours / *estimate;
        // The fraction stays within 0 and 1: 12 hours tracked of 10 estimated gives 1.2, held at
        // 1, and the overrun is told by `over` and the text. A tiny estimate can make the ratio
        // infinite, which counts as full.
        projection.fraction = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 1.0;
        const double overrun = trackedHours - *estimate;
        projection.over = overrun > 0;
        projection.tracked = formatHM(inputs.trackedSeconds) + u" tracked"_s;
        const QString estimateText = HourFigures::estimateHours(*estimate);
        if (projection.over) {
            const auto seconds = wholeSeconds(overrun);
            projection.projected = (seconds ? formatHM(*seconds) : notSet()) + u" over "_s + estimateText;
        } else {
            projection.projected = u"of "_s + estimateText + u" projected"_s;
        }
        f.projection = projection;
    }

    f.days = dailyActivity(log, inputs.sessions, locale);
    for (const InspectorDay &day : std::as_const(f.days))
        f.largestDay = std::max(f.largestDay, day.seconds);
    f.apps = appShares(inputs.sessions, inputs.trackedSeconds);
    return f;
}

} // namespace InspectorModel
