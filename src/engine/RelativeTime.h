#pragma once

#include <QDateTime>
#include <QString>

// A moment relative to now in abbreviated units: "5 min. ago", "in 2 hr.",
// "3 days ago". The largest unit that is at least one whole is used, counted in
// whole units; anything under a second reads "in 0 sec.".
namespace RelativeTime {

QString abbreviated(const QDateTime &moment, const QDateTime &now);

}
