/*
 * Flattens a log into sorted lines of text, replacing interned ids with the texts they stand for,
 * so that comparing two logs ignores id order.
 */
#include "support/SessionLogText.h"

using namespace Qt::StringLiterals;

QStringList describe(const SessionLog &log)
{
    const auto text = [](const QStringList &texts, qint32 id) {
        return id == SessionLog::kAbsent ? u"<none>"_s : u'"' + texts[id] + u'"';
    };
    QStringList lines;
    for (const auto &u : log.units)
        lines.append(u"unit %1 %2 %3 %4"_s.arg(text(log.apps, u.app), text(log.names, u.name), text(log.dates, u.date))
                         .arg(u.seconds));
    for (const auto &r : log.rows)
        lines.append(u"row %1 %2 %3 %4 %5"_s.arg(text(log.names, r.name), text(log.dates, r.date), text(log.apps, r.app))
                         .arg(r.seconds).arg(r.billed));
    for (qsizetype i = 0; i < log.names.size(); ++i) {
        const auto &f = log.figures[size_t(i)];
        // A name without rows gets no figures line.
        if (f.rows > 0)
            lines.append(u"name %1 %2 %3 %4 %5"_s.arg(log.names[i]).arg(f.seconds).arg(f.rows).arg(f.billedRows).arg(f.latestDate));
    }
    for (qsizetype i = 0; i < log.dates.size(); ++i)
        lines.append(u"day %1 %2"_s.arg(log.dates[i]).arg(log.dayOfDate[size_t(i)]));
    lines.sort();
    return lines;
}
