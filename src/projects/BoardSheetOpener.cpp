/*
 * Opens sheets over the board with data looked up at that moment, gives them callbacks into the
 * edits or a refresh, and keeps the single inspector current. Two slots follow the snapshot's
 * changed signal: followRefresh() runs at once and serves a held inspect request or feeds the
 * inspector, and revealMovedFocus() runs later from the event loop. m_pendingInspect, m_inspected
 * and m_revealFocus carry a request, the inspected project or a sheet's result over to those later
 * signals.
 */
#include "projects/BoardSheetOpener.h"

#include "kit/BrandAlert.h"
#include "kit/FocusPlace.h"
#include "models/ProjectsBoard.h"
#include "projects/BoardSheets.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;

BoardSheetOpener::BoardSheetOpener(ProjectsBoard &board, BoardSheets &sheets, QWidget *boardView)
    : QObject(boardView), m_board(board), m_sheets(sheets), m_view(boardView)
{
    connect(&board.data(), &BoardSnapshotModel::changed, this, &BoardSheetOpener::followRefresh);
    // Queued: the cards take their new places in the same signal, after this object's
    // slots, since the view connects later.
    connect(&board.data(), &BoardSnapshotModel::changed, this, &BoardSheetOpener::revealMovedFocus,
            Qt::QueuedConnection);
}

// The parent for sheets that may open over the inspector. A closed inspector may still exist
// hidden, so visibility is tested as well as the pointer.
QWidget *BoardSheetOpener::inFront() const
{
    if (m_inspector && m_inspector->isVisible())
        return m_inspector;
    return m_view;
}

void BoardSheetOpener::newProject()
{
    openEdit(PlannedProject::makeNew(), true);
}

void BoardSheetOpener::editProject(const QString &projectId)
{
    if (const auto project = m_board.data().project(projectId))
        openEdit(*project, false);
}

void BoardSheetOpener::openEdit(const PlannedProject &project, bool isNew)
{
    BoardEditsModel *edits = &m_board.edits();
    // The callbacks run later, when this object may be gone; the guarded pointer is tested before
    // the flag is touched. The project is captured by copy, so the save is compared with what the
    // sheet was opened with, not with newer data.
    QPointer<BoardSheetOpener> self(this);
    m_sheets.openProjectEdit(
        m_view, project, isNew,
        [edits, self, project](const PlannedProject &p) {
            // The flag is set after this call returns. That is in time even if the refresh is
            // signalled during the save, because the slot that reads the flag is queued.
            const bool saved = edits->saveProject(p);
            // A save that changes nothing brings no refresh to wait for.
            if (saved && p != project && self)
                self->m_revealFocus = true;
            return saved;
        },
        [edits](const QString &id) { return edits->deleteProject(id); });
}

void BoardSheetOpener::generateInvoice(const QString &projectId)
{
    if (const auto project = m_board.data().project(projectId))
        openInvoice(*project);
}

void BoardSheetOpener::openInvoice(const PlannedProject &project)
{
    BoardEditsModel *edits = &m_board.edits();
    QPointer<BoardSheetOpener> self(this);
    m_sheets.openInvoiceWizard(
        m_view, m_board.sheetInputs().invoiceContext(project),
        [edits, project, self](const QString &) {
            // The project is the copy taken at opening, so a refresh while the wizard is up does
            // not change which one is finished. Unlike a save, this sets the flag without
            // comparing anything.
            edits->finishInvoice(project);
            if (self)
                self->m_revealFocus = true;
        },
        [edits, project] { edits->stageInvoiced(project); });
}

// The flag is taken and cleared in one step, so one action reveals the focus at most once and
// later refreshes leave the scroll position alone.
void BoardSheetOpener::revealMovedFocus()
{
    // The sheet gave the focus back to its opener before the refresh its action caused
    // moved the opener's card (an invoiced project goes last), often out of sight, and
    // renamed it: a reader heard the old name when the focus came back.
    if (!std::exchange(m_revealFocus, false))
        return;
    QWidget *focus = QApplication::focusWidget();
    // Focus that has gone outside the board, such as into another window, is left where it is.
    if (focus && m_view->isAncestorOf(focus)) {
        FocusPlace::bringIntoSight(focus);
        FocusPlace::retell(focus);
    }
}

void BoardSheetOpener::createSession()
{
    BoardSnapshotModel *data = &m_board.data();
    // The callback only reloads the snapshot; nothing passes through the board's edits here.
    m_sheets.openCreateSession(m_view, BoardSheetInputs::manualEntryAppSuggestions(), [data] { data->refresh(); });
}

void BoardSheetOpener::splitSession(const QString &name)
{
    const auto s = m_board.data().sessionByName(name);
    if (!s)
        return;
    BoardSnapshotModel *data = &m_board.data();
    // The parent is chosen at opening: the inspector if it is showing, else the board.
    m_sheets.openSplitSession(inFront(), s->name, s->seconds, s->rows,
                              m_board.sheetInputs().existingSessionLocations(s->name), [data] { data->refresh(); });
}

void BoardSheetOpener::mergeSession(const QString &name)
{
    const auto s = m_board.data().sessionByName(name);
    if (!s)
        return;
    BoardSnapshotModel *data = &m_board.data();
    // The candidates are worked out now, from the board as it stands when the sheet opens.
    m_sheets.openMergeSession(inFront(), s->name, s->seconds, m_board.sheetInputs().mergeCandidates(s->name),
                              [data] { data->refresh(); });
}

void BoardSheetOpener::deleteSession(const QString &name)
{
    const auto session = m_board.data().sessionByName(name);
    if (!session)
        return;
    auto *alert = new BrandAlert(u"Delete this session?"_s, BoardRules::deleteMessage(*session), inFront());
    QPushButton *cancel = alert->addButton(u"Cancel"_s, BrandAlert::Role::Cancel);
    QPushButton *remove = alert->addButton(u"Delete"_s, BrandAlert::Role::Destructive);
    // Cancel is the default rather than Delete, the choice that changes nothing: it has no handler
    // here.
    alert->setDefaultButton(cancel);
    BoardEditsModel *edits = &m_board.edits();
    // The session as it was when the alert was built is the one deleted.
    connect(remove, &QPushButton::clicked, this, [edits, session = *session] { edits->commitDelete(session); });
    // Stored before the alert is presented, so deleteAlert() already answers when it comes up.
    m_deleteAlert = alert;
    alert->present();
}

void BoardSheetOpener::inspectSession(const QString &name)
{
    // The name is handed on without a lookup, unlike in split, merge and delete.
    m_sheets.openSessionInspect(inFront(), name);
}

void BoardSheetOpener::inspectProject(const QString &projectId)
{
    if (const auto project = m_board.data().project(projectId))
        openInspector(*project);
}

void BoardSheetOpener::openInspector(const PlannedProject &project)
{
    // One inspector at a time: a request for another project replaces the open one.
    if (m_inspector)
        m_inspector->close();
    ProjectsBoard *board = &m_board;
    // Assign, unassign and reset go straight to the edits and leave the inspector open, to be
    // updated by the next refresh. Edit and invoice close it first; the remaining four open
    // something in front of it.
    ProjectInspectorActions actions;
    actions.onEdit = [this] { replaceInspector([this](const PlannedProject &p) { openEdit(p, false); }); };
    actions.onGenerateInvoice = [this] { replaceInspector([this](const PlannedProject &p) { openInvoice(p); }); };
    actions.onAssign = [board](const QString &name, const QString &id) { board->edits().assign({name}, id); };
    actions.onUnassign = [board](const QString &name) { board->edits().moveToInbox(name); };
    actions.onResetAuto = [board](const QString &name) { board->edits().resetToAutomatic(name); };
    actions.onSplit = [this](const QString &name) { splitSession(name); };
    actions.onMerge = [this](const QString &name) { mergeSession(name); };
    actions.onDelete = [this](const QString &name) { deleteSession(name); };
    actions.onInspectSession = [this](const QString &name) { inspectSession(name); };
    // followRefresh() finds the project again by this copy's id, and Edit and Generate invoice
    // open with it.
    m_inspected = project;
    m_inspector = m_sheets.openProjectInspector(m_view, m_board.sheetInputs().inspectorInputs(project), actions);
}

void BoardSheetOpener::replaceInspector(const std::function<void(const PlannedProject &)> &open)
{
    if (!m_inspector)
        return;
    // Closed before the next sheet opens. m_inspected outlives the inspector and holds the project
    // as of the last refresh that listed it.
    m_inspector->close();
    open(m_inspected);
}

void BoardSheetOpener::requestInspect(const QString &projectId)
{
    // One request is held at a time, so a newer one replaces it. The call below tries at once, in
    // case the project is already loaded.
    m_pendingInspect = projectId;
    followRefresh();
}

void BoardSheetOpener::followRefresh()
{
    if (m_pendingInspect) {
        if (const auto project = m_board.data().project(*m_pendingInspect)) {
            // Cleared before opening, or each later refresh would open the inspector again.
            m_pendingInspect.reset();
            openInspector(*project);
            // The new inspector was just built from current data and needs no update.
            return;
        }
    }
    if (!m_inspector)
        return;
    // When the project is no longer listed, the inspector stays open with the inputs it last had.
    if (const auto project = m_board.data().project(m_inspected.id)) {
        m_inspected = *project;
        m_inspector->setInputs(m_board.sheetInputs().inspectorInputs(*project));
    }
}
