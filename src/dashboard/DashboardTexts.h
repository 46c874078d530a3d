#pragma once

#include "data/InvoiceRecord.h"
#include "data/Period.h"

#include <QString>
#include <optional>

// The dashboard's small decisions and texts, free of widgets so each rule can be
// checked with plain values.
namespace Greeting {
// "Good morning, Ana." from the local hour (0 to 23) and the stored name.
QString pick(int hour, const QString &name);
}

namespace DashboardTexts {

inline constexpr int kWideRowMinimum = 900;
inline constexpr int kListWidth = 300;

// The main row sits side by side from 900 px of the width it is given.
bool mainRowWide(int width);

QString periodTitle(Period period);

// A whole number from a double, halves away from zero; nothing for a value that is
// not finite or does not fit.
std::optional<qint64> roundedWhole(double value);

// Summary figures.
QString timeTrackedSubtitle(qint64 total);
QString percentOfTotal(qint64 part, qint64 total); // "33% of total"
std::optional<QString> sessionsSubtitle(qint64 count);
QString countOf(qint64 count, const QString &singular); // "2 sessions"

// Next steps.
QString unassignedTitle(qint64 count);
QString invoiceTitle(const InvoiceRecord &invoice);
QString moreOutstanding(qsizetype more); // "+ 2 more outstanding"

// Tracking strip: "Detecting project…" until the tracker names a real project.
QString stripProjectName(const std::optional<QString> &project);

// A bar for `seconds` against the largest of its list: proportional, never
// thinner than `minimum`, never wider than `available`.
int barWidth(qint64 seconds, qint64 largest, int available, int minimum);

} // namespace DashboardTexts
