#pragma once

#include "data/PlannedProject.h"
#include "engine/ProjectMetrics.h"
#include "models/BoardRules.h"
#include "models/InboxRows.h"

#include <QColor>
#include <QHash>
#include <QSet>

// What one refresh of the board derives from the data folder.
struct ProjectsBoardSnapshot
{
    QList<PlannedProject> projects;                          // board order
    QHash<QString, ProjectMetrics::Result> metrics;          // by project id
    QHash<QString, QColor> clientColors;                     // by client name
    QHash<QString, QList<SessionSummary>> sessionsByProject; // only projects with sessions
    QHash<QString, qint64> trackedByProject;                 // the sum over each list
    QList<SessionSummary> unassignedAll;                     // the inbox, billed ones included
    QSet<QString> billedNames;                               // fully billed, assigned or not
    QSet<QString> stickyKeys;                                // match keys with a correction
    QList<SessionSummary> allSessions;                       // project lists in board order, then the inbox
    // What the screen shows of the above, worked out with it so that its arrival only
    // swaps values on the UI thread.
    InboxShown inbox;
    QList<ComparisonRow> comparison;

    // The shown values follow from the rest.
    bool operator==(const ProjectsBoardSnapshot &other) const;
};
