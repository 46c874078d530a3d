/*
 * Builds each sheet from the board's arguments, moves the callbacks into it and opens it without
 * waiting for an answer; results come back through those callbacks. All but the project inspector
 * go through shown(), which sets deletion on close and opens the sheet over its owner. The project
 * sheet needs more than the rest: its save and delete results are translated from bool, and it can
 * open a second sheet on top of itself.
 */
#include "shell/ShellBoardSheets.h"

#include "clients/NewClientSheet.h"
#include "data/PlannedProjectsStore.h"
#include "invoicing/InvoiceWizardSheet.h"
#include "kit/SheetPresenter.h"
#include "projects/ProjectEditSheet.h"
#include "models/SessionLogService.h"
#include "projects/ProjectInspector.h"
#include "sessions/CreateSessionSheet.h"
#include "sessions/MergeSessionSheet.h"
#include "sessions/SessionInspectSheet.h"
#include "sessions/SplitSessionSheet.h"

namespace {
// Every board sheet is window-modal over its parent and goes when it closes.
QDialog *shown(QDialog *sheet)
{
    // The sheet deletes itself, so a caller must not use the returned pointer after the sheet has
    // closed.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    SheetPresenter::openOverOwner(sheet);
    return sheet;
}

// A write refused because the planned projects can't be read is told apart from one
// that failed: trying again can't help.
JsonFile::EditResult outcome(bool written)
{
    if (written)
        return JsonFile::EditResult::Written;
    // Reads the store again after the failure: if that works, the write itself went wrong,
    // otherwise the edit was refused.
    return PlannedProjectsStore::read() ? JsonFile::EditResult::WriteFailed : JsonFile::EditResult::Refused;
}
} // namespace

QDialog *ShellBoardSheets::openProjectEdit(QWidget *parent, const PlannedProject &project, bool isNew,
                                           std::function<bool(const PlannedProject &)> onSave,
                                           std::function<bool(const QString &)> onDelete)
{
    ProjectEditSheet::Callbacks callbacks;
    // The board answers with a plain bool while the sheet expects an EditResult, so both callbacks
    // are wrapped. The lambdas own the moved functions, which therefore live as long as the
    // sheet's copy of them.
    callbacks.onSave = [onSave = std::move(onSave)](const PlannedProject &p) { return outcome(onSave(p)); };
    callbacks.onDelete = [onDelete = std::move(onDelete)](const QString &id) { return outcome(onDelete(id)); };
    // Captures this, so this object has to outlive the open project sheet. The sheet passes the
    // widget to open over, which becomes the parent of the New Client sheet.
    callbacks.onNewClient = [this](QWidget *over, const QStringList &existing,
                                   std::function<void(const QString &)> created) {
        openNewClient(over, existing, std::move(created));
    };
    // The log is dereferenced here, so the service must have a current one when the sheet is
    // opened.
    return shown(new ProjectEditSheet(ProjectEditSheet::Input::load(project, isNew, *m_logs.current().log), std::move(callbacks), parent));
}

QDialog *ShellBoardSheets::openNewClient(QWidget *parent, const QStringList &existingClientNames,
                                         std::function<void(const QString &)> onCreated)
{
    return shown(new NewClientSheet(existingClientNames, std::move(onCreated), parent));
}

QDialog *ShellBoardSheets::openInvoiceWizard(QWidget *parent, const InvoiceWizardContext &context,
                                             std::function<void(const QString &)> onGenerated,
                                             std::function<void()> alongside)
{
    auto *sheet = new InvoiceWizardSheet(context, std::move(onGenerated), parent);
    // Set before the sheet opens, so it is in place before the user can generate anything.
    sheet->setWritesAlongside(std::move(alongside));
    return shown(sheet);
}

QDialog *ShellBoardSheets::openCreateSession(QWidget *parent, const QStringList &appSuggestions, Done onCreated)
{
    return shown(new CreateSessionSheet({appSuggestions}, std::move(onCreated), parent));
}

QDialog *ShellBoardSheets::openSplitSession(QWidget *parent, const QString &sourceName, qint64 totalSeconds,
                                            qint64 sourceRows, const SessionLocations &existingSessionLocations,
                                            Done onSplit)
{
    // The input takes the locations before the row count, the reverse of this method's parameters.
    // Keep that order when adding a field.
    return shown(new SplitSessionSheet({sourceName, totalSeconds, existingSessionLocations, sourceRows},
                                       std::move(onSplit), parent));
}

QDialog *ShellBoardSheets::openMergeSession(QWidget *parent, const QString &sourceName, qint64 sourceSeconds,
                                            const QList<MergeCandidate> &mergeCandidates, Done onMerged)
{
    QList<MergeSessionSheet::Candidate> candidates;
    candidates.reserve(mergeCandidates.size());
    // Copies name and seconds into the sheet's own candidate type, keeping the board's order.
    for (const MergeCandidate &c : mergeCandidates)
        candidates.append({c.name, c.seconds});
    return shown(new MergeSessionSheet({sourceName, sourceSeconds, candidates}, std::move(onMerged), parent));
}

QDialog *ShellBoardSheets::openSessionInspect(QWidget *parent, const QString &sessionName)
{
    // Receives the service rather than the current log, so the service must live at least as long
    // as the sheet.
    return shown(new SessionInspectSheet({sessionName, &m_logs}, parent));
}

ProjectInspectorSheet *ShellBoardSheets::openProjectInspector(QWidget *parent, const ProjectInspectorInputs &inputs,
                                                              const ProjectInspectorActions &actions)
{
    // Doesn't use shown(), which returns a plain QDialog, whereas the caller here needs the
    // inspector's own interface. Deletion on close is therefore set again by hand.
    auto *inspector = new ProjectInspector(inputs, actions, parent);
    inspector->setAttribute(Qt::WA_DeleteOnClose);
    inspector->open();
    return inspector;
}
