/*
 * A test hands this to the board in place of the real sheets, lets the board ask for one, then
 * reads the call list and the argument fields and runs a stored callback as the user would. The
 * argument fields hold one value each and are overwritten by the next request that sets them,
 * while the call list and the inspector updates keep growing. Both lists are public, so a test may
 * clear them between steps.
 */
#pragma once

#include "projects/BoardSheets.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

// Board sheets that note every call with its arguments and open a plain dialog in its
// place (or nothing, for the names in `refuse`), so the board's requests can be followed.
class FakeBoardSheets : public BoardSheets
{
public:
    struct Call
    {
        QString sheet;
        // A plain pointer that is not cleared when the widget dies; compare it, but follow it only
        // while the parent is known to live.
        QWidget *parent = nullptr;
        // Null when the sheet was refused, and again once the dialog has been deleted.
        QPointer<QDialog> dialog;
    };

    QList<Call> calls;
    // Holds the names record() is given, such as "edit" or "inspector"; a name counts only for
    // requests made after it was added.
    QStringList refuse;

    // Arguments of the last call of each kind.
    PlannedProject editProject;
    bool editIsNew = false;
    std::function<bool(const PlannedProject &)> onSave;
    std::function<bool(const QString &)> onDelete;
    InvoiceWizardContext invoiceContext;
    std::function<void(const QString &)> onGenerated;
    std::function<void()> invoiceAlongside;
    QStringList appSuggestions;
    Done onCreated;
    // Set by split, merge and session inspect alike; check the last call's sheet name to know
    // which one it belongs to.
    QString sessionName;
    qint64 seconds = 0;
    // Set by a split only, as are the locations, so a merge leaves the values of an earlier split
    // standing.
    qint64 rows = 0;
    SessionLocations locations;
    QList<MergeCandidate> candidates;
    Done onDone;
    ProjectInspectorInputs inspectorInputs;
    ProjectInspectorActions inspectorActions;
    QList<ProjectInspectorInputs> inspectorUpdates;

    QStringList names() const;
    // Null in three cases: no call yet, last call refused, or its dialog already deleted. It does
    // not fall back to an earlier dialog that is still open.
    QDialog *last() const { return calls.isEmpty() ? nullptr : calls.last().dialog.data(); }

    QDialog *openProjectEdit(QWidget *parent, const PlannedProject &project, bool isNew,
                             std::function<bool(const PlannedProject &)> onSave,
                             std::function<bool(const QString &)> onDelete) override;
    QDialog *openNewClient(QWidget *parent, const QStringList &existingClientNames,
                           std::function<void(const QString &)> onCreated) override;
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
    QDialog *record(const QString &sheet, QWidget *parent, QDialog *dialog = nullptr);
};
