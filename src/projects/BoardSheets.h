#pragma once

#include "models/InvoiceWizardContext.h"
#include "models/BoardSheetInputs.h"
#include "projects/ProjectInspectorSheet.h"

#include <functional>

class QDialog;
class QWidget;

// The sheets the Projects board opens. Most belong to other features, so the shell
// implements this; tests hand the board a recorder. Each call opens one window-modal
// sheet over `parent` with open() (never exec()) and returns it, or nullptr when
// nothing was shown. The board hands each result to its edits.
class BoardSheets
{
public:
    virtual ~BoardSheets() = default;

    using Done = std::function<void()>;

    // The callbacks answer whether the board could write the project.
    virtual QDialog *openProjectEdit(QWidget *parent, const PlannedProject &project, bool isNew,
                                     std::function<bool(const PlannedProject &)> onSave,
                                     std::function<bool(const QString &projectId)> onDelete) = 0;
    // Over the edit sheet.
    virtual QDialog *openNewClient(QWidget *parent, const QStringList &existingClientNames,
                                   std::function<void(const QString &name)> onCreated) = 0;
    // `alongside` writes the caller's own files of the same action: they are staged
    // with the invoice's and put in place with them, or not at all.
    virtual QDialog *openInvoiceWizard(QWidget *parent, const InvoiceWizardContext &context,
                                       std::function<void(const QString &pdfPath)> onGenerated,
                                       std::function<void()> alongside = {}) = 0;
    virtual QDialog *openCreateSession(QWidget *parent, const QStringList &appSuggestions, Done onCreated) = 0;
    // `sourceRows`: the log rows behind `totalSeconds`, which the split checks are unchanged.
    virtual QDialog *openSplitSession(QWidget *parent, const QString &sourceName, qint64 totalSeconds,
                                      qint64 sourceRows, const SessionLocations &existingSessionLocations,
                                      Done onSplit) = 0;
    virtual QDialog *openMergeSession(QWidget *parent, const QString &sourceName, qint64 sourceSeconds,
                                      const QList<MergeCandidate> &mergeCandidates, Done onMerged) = 0;
    virtual QDialog *openSessionInspect(QWidget *parent, const QString &sessionName) = 0;
    virtual ProjectInspectorSheet *openProjectInspector(QWidget *parent, const ProjectInspectorInputs &inputs,
                                                        const ProjectInspectorActions &actions) = 0;
};
