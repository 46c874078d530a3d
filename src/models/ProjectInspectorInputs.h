#pragma once

#include "data/Period.h"
#include "data/PlannedProject.h"
#include "models/BoardRules.h"

#include <QColor>
#include <QSet>
#include <optional>

// Everything the project inspector shows of one project, taken from the board after
// each refresh. The inspector reads the session log itself only for its activity.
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

    bool operator==(const ProjectInspectorInputs &) const = default;
};
