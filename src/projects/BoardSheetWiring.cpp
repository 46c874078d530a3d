/*
 * Keeps the open dialogs in step with the model, where one field for each kind of sheet says
 * whether it should be up. sync() closes what is no longer wanted and opens what is missing;
 * track() reports a dialog that finished on its own through sheetClosed(). m_open holds at most
 * one dialog of a kind, and its entry is removed before sync() closes the dialog, which is how
 * track() tells that close from the user's. A second signal, for changed data, only feeds new
 * inputs to the open inspector.
 */
#include "projects/BoardSheetWiring.h"

#include "kit/BrandAlert.h"
#include "projects/BoardSheets.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// The opening order matters: the inspector comes first, so a split, merge or delete wanted in the
// same pass finds it in front and opens over it.
constexpr BoardSheet kAll[] = {BoardSheet::inspector, BoardSheet::edit,  BoardSheet::invoice,
                               BoardSheet::createSession, BoardSheet::split, BoardSheet::merge,
                               BoardSheet::deleteAlert};

// These kinds take the visible inspector as parent; the others belong to the board.
bool overInspector(BoardSheet which)
{
    return which == BoardSheet::split || which == BoardSheet::merge || which == BoardSheet::deleteAlert;
}
} // namespace

BoardSheetWiring::BoardSheetWiring(ProjectsBoardModel &model, BoardSheets &sheets, QWidget *board)
    : QObject(board), m_model(model), m_sheets(sheets), m_board(board)
{
    connect(&model, &ProjectsBoardModel::presentationChanged, this, &BoardSheetWiring::sync);
    connect(&model, &ProjectsBoardModel::changed, this, &BoardSheetWiring::syncInspector);
}

ProjectInspectorSheet *BoardSheetWiring::inspector() const
{
    // The static cast relies on open() storing only the result of openProjectInspector() under
    // this key. A missing or destroyed dialog gives null.
    return static_cast<ProjectInspectorSheet *>(m_open.value(BoardSheet::inspector).data());
}

BrandAlert *BoardSheetWiring::deleteAlert() const
{
    return qobject_cast<BrandAlert *>(m_open.value(BoardSheet::deleteAlert).data());
}

QWidget *BoardSheetWiring::inFront() const
{
    // An inspector that exists but is hidden does not count, so nothing is opened over a window
    // out of sight.
    if (QDialog *inspector = m_open.value(BoardSheet::inspector); inspector && inspector->isVisible())
        return inspector;
    return m_board;
}

bool BoardSheetWiring::wanted(BoardSheet which) const
{
    switch (which) {
    case BoardSheet::edit: return m_model.editing().has_value();
    case BoardSheet::invoice: return m_model.invoicingProject().has_value();
    case BoardSheet::createSession: return m_model.showCreateSession();
    case BoardSheet::split: return m_model.splitTarget().has_value();
    case BoardSheet::merge: return m_model.mergeTarget().has_value();
    case BoardSheet::deleteAlert: return m_model.deleteTarget().has_value();
    case BoardSheet::inspector: return m_model.inspectingProject().has_value();
    }
    // Reached only by a value outside the enumeration, since each kind returns above.
    return false;
}

void BoardSheetWiring::sync()
{
    // A sheet opened or closed here may change the fields again: settle one pass at a time.
    if (m_syncing) {
        // A nested call opens and closes nothing itself; it leaves a mark, and the outer call
        // makes another pass. The loop ends with the first pass that causes no nested call.
        m_again = true;
        return;
    }
    m_syncing = true;
    do {
        m_again = false;
        // Closing goes through all kinds before any opening, so when the inspector gives way to
        // the edit sheet, the old one is gone before the new one appears.
        for (BoardSheet which : kAll) {
            QPointer<QDialog> dialog = m_open.value(which);
            if (!wanted(which) && dialog) {
                // Removed before close(), whose finished signal then finds no matching entry and
                // does not report the close back to the model.
                m_open.remove(which);
                dialog->close();
            }
        }
        for (BoardSheet which : kAll) {
            // The lookup is also null for a dialog destroyed without finishing, so a sheet still
            // wanted is opened again.
            if (wanted(which) && !m_open.value(which)) {
                QDialog *dialog = open(which);
                // Without the report for a null result, the field would stay set and each later
                // sync would try again.
                if (dialog)
                    track(which, dialog);
                else
                    m_model.sheetClosed(which); // nothing to show: the field goes back
            }
        }
    } while (m_again);
    m_syncing = false;
}

void BoardSheetWiring::track(BoardSheet which, QDialog *dialog)
{
    m_open.insert(which, dialog);
    QPointer<QDialog> guard(dialog);
    // Example: the user cancels the edit sheet; its entry still matches, so the entry goes and the
    // model is told. If sync() closed it, the entry is already gone and the handler stops at the
    // test.
    connect(dialog, &QDialog::finished, this, [this, which, guard] {
        if (!guard || m_open.value(which) != guard)
            return; // a later sheet owns the field now
        // The entry goes first because the model may signal during sheetClosed(); a nested sync()
        // would otherwise find this dialog unwanted and close it again.
        m_open.remove(which);
        m_model.sheetClosed(which);
    });
}

// Call only while wanted(which) holds: the model's optional fields are dereferenced without a
// test.
QDialog *BoardSheetWiring::open(BoardSheet which)
{
    ProjectsBoardModel *model = &m_model;
    QWidget *parent = overInspector(which) ? inFront() : m_board;
    switch (which) {
    case BoardSheet::edit:
        return m_sheets.openProjectEdit(
            parent, *m_model.editing(), m_model.editingIsNew(),
            [model](const PlannedProject &p) { return model->saveProject(p); },
            [model](const QString &id) { return model->deleteProject(id); });
    case BoardSheet::invoice: {
        // Copied, because the wizard's callback runs later, when the model's field may be empty or
        // hold another project.
        const PlannedProject project = *m_model.invoicingProject();
        return m_sheets.openInvoiceWizard(parent, m_model.invoiceContext(project),
                                          [model, project](const QString &) { model->finishInvoice(project); });
    }
    case BoardSheet::createSession:
        return m_sheets.openCreateSession(parent, ProjectsBoardModel::manualEntryAppSuggestions(),
                                          [model] { model->refresh(); });
    case BoardSheet::split: {
        // A copy as well, so the name and rows passed on do not depend on the model's field while
        // the sheet is being opened.
        const SessionSummary s = *m_model.splitTarget();
        return m_sheets.openSplitSession(parent, s.name, s.seconds, s.rows,
                                         m_model.existingSessionLocations(s.name), [model] { model->refresh(); });
    }
    case BoardSheet::merge: {
        const SessionSummary s = *m_model.mergeTarget();
        return m_sheets.openMergeSession(parent, s.name, s.seconds, m_model.mergeCandidates(s.name),
                                         [model] { model->refresh(); });
    }
    case BoardSheet::deleteAlert: return openDeleteAlert(*m_model.deleteTarget());
    case BoardSheet::inspector: {
        // The actions call the model, except for inspecting a session, which opens a sheet
        // directly. That sheet has no model field and is not tracked in m_open.
        ProjectInspectorActions actions;
        actions.onEdit = [model] { model->editFromInspector(); };
        actions.onGenerateInvoice = [model] { model->invoiceFromInspector(); };
        actions.onAssign = [model](const QString &name, const QString &id) { model->assign({name}, id); };
        actions.onUnassign = [model](const QString &name) { model->moveToInbox(name); };
        actions.onResetAuto = [model](const QString &name) { model->resetToAutomatic(name); };
        actions.onSplit = [model](const QString &name) { model->splitSession(name); };
        actions.onMerge = [model](const QString &name) { model->mergeSession(name); };
        actions.onDelete = [model](const QString &name) { model->deleteSession(name); };
        actions.onInspectSession = [this](const QString &name) { inspectSession(name); };
        return m_sheets.openProjectInspector(parent, m_model.inspectorInputs(*m_model.inspectingProject()),
                                             actions);
    }
    }
    return nullptr;
}

// Built here rather than by the sheets object, and returned so that sync() tracks it like any
// other dialog. Only Delete has a handler here; closing either way is reported through finished.
QDialog *BoardSheetWiring::openDeleteAlert(const SessionSummary &session)
{
    auto *alert = new BrandAlert(u"Delete this session?"_s, BoardRules::deleteMessage(session), inFront());
    QPushButton *cancel = alert->addButton(u"Cancel"_s, BrandAlert::Role::Cancel);
    QPushButton *remove = alert->addButton(u"Delete"_s, BrandAlert::Role::Destructive);
    alert->setDefaultButton(cancel);
    ProjectsBoardModel *model = &m_model;
    // The session as it was when the alert was built is the one deleted.
    connect(remove, &QPushButton::clicked, this, [model, session] { model->commitDelete(session); });
    alert->present();
    return alert;
}

void BoardSheetWiring::syncInspector()
{
    ProjectInspectorSheet *sheet = inspector();
    if (!sheet || !m_model.inspectingProject())
        return;
    // The model's inspected project serves only for its id; the inputs come from the entry with
    // that id in the current snapshot. If none matches, the sheet keeps what it shows.
    const QString id = m_model.inspectingProject()->id;
    for (const PlannedProject &p : m_model.snapshot().projects) {
        if (p.id == id) {
            sheet->setInputs(m_model.inspectorInputs(p));
            return;
        }
    }
}

void BoardSheetWiring::inspectSession(const QString &name)
{
    // The parent is worked out at the click, so the sheet lands over the inspector it was asked
    // from while that is visible.
    m_sheets.openSessionInspect(inFront(), name);
}
