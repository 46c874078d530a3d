/*
 * Implements the board's sheet interface with the real dialogs, so the board can ask for a sheet
 * without knowing its class. The only state is a reference to the session log service, which the
 * project and session inspect sheets draw on. Each method opens its sheet and returns it while it
 * is still on screen.
 */
#pragma once

#include "projects/BoardSheets.h"

class SessionLogService;

// The board's sheets as the program has them, each window-modal over the board or,
// for New Client, over the project sheet.
class ShellBoardSheets : public BoardSheets
{
public:
    // Keeps a reference and takes no ownership: the service must outlive this object.
    explicit ShellBoardSheets(SessionLogService &logs) : m_logs(logs) {}

    QDialog *openProjectEdit(QWidget *parent, const PlannedProject &project, bool isNew,
                             std::function<bool(const PlannedProject &)> onSave,
                             std::function<bool(const QString &)> onDelete) override;
    QDialog *openNewClient(QWidget *parent, const QStringList &existingClientNames,
                           std::function<void(const QString &)> onCreated) override;
    // The default for alongside counts only for calls made through this type; a call through
    // BoardSheets uses the default declared there.
    QDialog *openInvoiceWizard(QWidget *parent, const InvoiceWizardContext &context,
                               std::function<void(const QString &)> onGenerated,
                               std::function<void()> alongside = {}) override;
    QDialog *openCreateSession(QWidget *parent, const QStringList &appSuggestions, Done onCreated) override;
    QDialog *openSplitSession(QWidget *parent, const QString &sourceName, qint64 totalSeconds, qint64 sourceRows,
                              const SessionLocations &existingSessionLocations, Done onSplit) override;
    QDialog *openMergeSession(QWidget *parent, const QString &sourceName, qint64 sourceSeconds,
                              const QList<MergeCandidate> &mergeCandidates, Done onMerged) override;
    QDialog *openSessionInspect(QWidget *parent, const QString &sessionName) override;
    ProjectInspectorSheet *openProjectInspector(QWidget *parent, const ProjectInspectorInputs &inputs,
                                                const ProjectInspectorActions &actions) override;

private:
    // The service is held rather than one log, so openProjectEdit() takes whichever log is current
    // at the time of opening.
    SessionLogService &m_logs;
};
