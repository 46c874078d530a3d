#pragma once

#include "data/Period.h"
#include "data/PlannedProject.h"
#include "models/BoardRules.h"

#include <QColor>
#include <QSet>
#include <memory>
#include <optional>

class SessionLog;

// Everything the project inspector shows of one project, taken from the board after
// each refresh, with the reading of the session log its activity comes from.
struct ProjectInspectorInputs
{
    PlannedProject project;
    QList<SessionSummary> sessions;   // the project's own, in board order
    qint64 trackedSeconds = 0;        // the sum over `sessions`
    double billed = 0;
    std::optional<QColor> clientColor;
    QSet<QString> billedNames;
    QSet<QString> stickyNames;        // sessions of this project with a manual correction
    QList<ProjectRef> assignTargets;  // open projects other than this one
    bool canInvoice = false;
    std::shared_ptr<const SessionLog> log; // the reading the board was derived from; none: no activity

    bool operator==(const ProjectInspectorInputs &) const = default;
};
