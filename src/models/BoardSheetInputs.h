#pragma once

#include "data/Period.h"
#include "data/PlannedProject.h"
#include "models/InvoiceWizardContext.h"
#include "models/ProjectInspectorInputs.h"

#include <QHash>
#include <QList>
#include <optional>

class BoardSnapshotModel;

struct MergeCandidate
{
    QString name;
    qint64 seconds = 0;

    bool operator==(const MergeCandidate &) const = default;
};

// Session name in use → where it is filed ("in project …", "in …'s draft"), or none.
using SessionLocations = QHash<QString, std::optional<QString>>;

// What the board's sheets are given, worked out from the board as loaded when the
// sheet opens.
class BoardSheetInputs
{
public:
    explicit BoardSheetInputs(const BoardSnapshotModel &data) : m_data(data) {}

    static const QStringList &manualEntryAppSuggestions();
    SessionLocations existingSessionLocations(const QString &excluding) const;
    InvoiceWizardContext invoiceContext(const PlannedProject &project) const;
    ProjectInspectorInputs inspectorInputs(const PlannedProject &project) const;
    QList<MergeCandidate> mergeCandidates(const QString &sourceName) const;

private:
    const BoardSnapshotModel &m_data;
};
