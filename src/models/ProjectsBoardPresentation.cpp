/*
 * Sets and clears the fields that decide which sheet the board shows, and emits
 * presentationChanged() once the fields are in their new state. Projects and sessions are held as
 * copies, so a sheet does not point into the snapshot. Opening a sheet leaves the other sheets'
 * fields alone, except where the inspector hands its project over to the edit or invoice sheet. An
 * inspect request for a project not yet loaded is kept until resolvePendingInspect() finds it.
 */
#include "models/ProjectsBoardModel.h"

// The board's sheet fields: each opens one sheet while set, and closing the sheet
// clears it again.

void ProjectsBoardModel::editProject(const PlannedProject &project)
{
    m_editingIsNew = false;
    m_editing = project;
    Q_EMIT presentationChanged();
}

void ProjectsBoardModel::startNew()
{
    m_editingIsNew = true;
    m_editing = PlannedProject::makeNew();
    Q_EMIT presentationChanged();
}

void ProjectsBoardModel::generateInvoice(const PlannedProject &project)
{
    m_invoicingProject = project;
    Q_EMIT presentationChanged();
}

void ProjectsBoardModel::createSession()
{
    m_showCreateSession = true;
    Q_EMIT presentationChanged();
}

// A name the snapshot lacks gives an empty target, which also clears one set earlier; the signal
// goes out either way.
void ProjectsBoardModel::splitSession(const QString &name)
{
    m_splitTarget = sessionByName(name);
    Q_EMIT presentationChanged();
}

void ProjectsBoardModel::mergeSession(const QString &name)
{
    m_mergeTarget = sessionByName(name);
    Q_EMIT presentationChanged();
}

void ProjectsBoardModel::deleteSession(const QString &name)
{
    m_deleteTarget = sessionByName(name);
    Q_EMIT presentationChanged();
}

void ProjectsBoardModel::inspect(const PlannedProject &project)
{
    m_inspectingProject = project;
    Q_EMIT presentationChanged();
}

void ProjectsBoardModel::inspectId(const QString &projectId)
{
    m_inspectingProject.reset();
    for (const PlannedProject &p : m_snapshot.projects) {
        if (p.id == projectId) {
            m_inspectingProject = p;
            break;
        }
    }
    Q_EMIT presentationChanged();
}

void ProjectsBoardModel::editFromInspector()
{
    if (!m_inspectingProject)
        return;
    // The inspector is emptied before editProject() emits, so listeners get one signal, with the
    // inspector already gone and the edit field set.
    const PlannedProject project = *std::exchange(m_inspectingProject, std::nullopt);
    editProject(project);
}

void ProjectsBoardModel::invoiceFromInspector()
{
    if (!m_inspectingProject)
        return;
    const PlannedProject project = *std::exchange(m_inspectingProject, std::nullopt);
    generateInvoice(project);
}

// A newer request replaces one still waiting. It is tried against the loaded projects at once, and
// stays pending when none matches.
void ProjectsBoardModel::requestInspect(const QString &projectId)
{
    m_pendingInspectId = projectId;
    resolvePendingInspect();
}

void ProjectsBoardModel::resolvePendingInspect()
{
    if (!m_pendingInspectId)
        return;
    for (const PlannedProject &p : m_snapshot.projects) {
        if (p.id == *m_pendingInspectId) {
            // Cleared before inspect() emits, so a listener that calls back in here finds nothing
            // pending and does not open the inspector twice.
            m_pendingInspectId.reset();
            inspect(p);
            return;
        }
    }
}

// Each case returns early when its field is already clear, so a sheet reported closed twice emits
// only once. m_editingIsNew is left as it was, because editProject() and startNew() both set it on
// opening.
void ProjectsBoardModel::sheetClosed(BoardSheet sheet)
{
    switch (sheet) {
    case BoardSheet::edit:
        if (!m_editing)
            return;
        m_editing.reset();
        break;
    case BoardSheet::invoice:
        if (!m_invoicingProject)
            return;
        m_invoicingProject.reset();
        break;
    case BoardSheet::createSession:
        if (!m_showCreateSession)
            return;
        m_showCreateSession = false;
        break;
    case BoardSheet::split:
        if (!m_splitTarget)
            return;
        m_splitTarget.reset();
        break;
    case BoardSheet::merge:
        if (!m_mergeTarget)
            return;
        m_mergeTarget.reset();
        break;
    case BoardSheet::deleteAlert:
        if (!m_deleteTarget)
            return;
        m_deleteTarget.reset();
        break;
    case BoardSheet::inspector:
        if (!m_inspectingProject)
            return;
        m_inspectingProject.reset();
        break;
    }
    Q_EMIT presentationChanged();
}
