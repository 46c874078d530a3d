#pragma once

#include "engine/PairSums.h"
#include "engine/TimeAggregator.h"

#include <vector>

namespace TimeAggregator {

// Everything the entities and the columns of one period add up, gathered in one
// pass over the units: both groupings of a recompute share it.
struct Context::Tallies
{
    Period period = Period::all;
    QDate today;

    // The columns of the chart: labels and Julian days, end exclusive.
    QStringList labels;
    std::vector<qint64> starts;
    std::vector<qint64> ends;

    // By project key.
    std::vector<qint64> projectTotal;
    std::vector<qint64> projectAllTime; // whatever the period
    std::vector<qint64> projectSessions;
    PairSums projectApps{0, 0};
    // By app key, and by written form.
    std::vector<qint64> keyTotal;
    std::vector<qint64> formTotal;
    std::vector<qint32> keyForm; // the form that names the key
    std::vector<qint64> keySessions;
    PairSums keyProjects{0, 0};
    // Which names were met in the period, and by which app key.
    std::vector<bool> nameSeen;
    std::vector<bool> keyNameSeen; // key * name slots + name
    // By column.
    std::vector<qint64> columnTotal;
    PairSums columnApps{0, 0};
    PairSums columnProjects{0, 0};
};

} // namespace TimeAggregator
