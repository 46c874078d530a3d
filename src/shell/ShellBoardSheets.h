#pragma once

#include "projects/BoardSheets.h"

// The board's sheets as the program has them. A sheet whose feature is not built yet
// shows nothing: the call returns no dialog and the board puts its field back.
class ShellBoardSheets : public BoardSheets
{
public:
    QDialog *openProjectEdit(QWidget *parent, const PlannedProject &project, bool isNew,
                             std::function<bool(const PlannedProject &)> onSave,
                             std::function<bool(const QString &)> onDelete) override;
    QDialog *openNewClient(QWidget *parent, const QStringList &existingClientNames,
                           std::function<void(const QString &)> onCreated) override;
    QDialog *openInvoiceWizard(QWidget *parent, const InvoiceWizardContext &context,
                               std::function<void(const QString &)> onGenerated) override;
    QDialog *openCreateSession(QWidget *parent, const QStringList &appSuggestions, Done onCreated) override;
    QDialog *openSplitSession(QWidget *parent, const QString &sourceName, qint64 totalSeconds, qint64 sourceRows,
                              const SessionLocations &existingSessionLocations, Done onSplit) override;
    QDialog *openMergeSession(QWidget *parent, const QString &sourceName, qint64 sourceSeconds,
                              const QList<MergeCandidate> &mergeCandidates, Done onMerged) override;
    QDialog *openSessionInspect(QWidget *parent, const QString &sessionName) override;
    ProjectInspectorSheet *openProjectInspector(QWidget *parent, const ProjectInspectorInputs &inputs,
                                                const ProjectInspectorActions &actions) override;
};
