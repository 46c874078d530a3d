#pragma once

#include "data/PlannedProject.h"
#include "kit/BrandAlert.h"
#include "projects/ProjectInspectorSheet.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class BoardSheets;
class ProjectsBoard;
class QWidget;

// Opens the board's sheets with what each needs from the board as loaded, and hands
// each result to the board's edits. Sessions and projects are asked for by name and
// id, looked up when the sheet opens: one the board no longer lists opens nothing.
// Split, merge, delete and a chip's Inspect open over the inspector while it is open;
// the inspector follows every refresh instead of being rebuilt.
class BoardSheetOpener : public QObject
{
    Q_OBJECT
public:
    BoardSheetOpener(ProjectsBoard &board, BoardSheets &sheets, QWidget *boardView);

    void newProject();
    void editProject(const QString &projectId);
    void generateInvoice(const QString &projectId);
    void createSession();
    void splitSession(const QString &name);
    void mergeSession(const QString &name);
    void deleteSession(const QString &name);
    // A chip's "Inspect…": the session inspect sheet over whatever is in front.
    void inspectSession(const QString &name);
    void inspectProject(const QString &projectId);
    // A request from outside: held until a loaded project has that id.
    void requestInspect(const QString &projectId);

    ProjectInspectorSheet *inspector() const { return m_inspector; }
    BrandAlert *deleteAlert() const { return m_deleteAlert; }

private:
    void openEdit(const PlannedProject &project, bool isNew);
    void openInvoice(const PlannedProject &project);
    void openInspector(const PlannedProject &project);
    // The inspector's Edit and Generate invoice replace it by their sheet.
    void replaceInspector(const std::function<void(const PlannedProject &)> &open);
    void followRefresh();
    // Once after a sheet's action was applied, when the board it changed is in place.
    void revealMovedFocus();
    QWidget *inFront() const;

    ProjectsBoard &m_board;
    BoardSheets &m_sheets;
    QWidget *m_view;
    QPointer<ProjectInspectorSheet> m_inspector;
    PlannedProject m_inspected;
    QPointer<BrandAlert> m_deleteAlert;
    std::optional<QString> m_pendingInspect;
    bool m_revealFocus = false;
};
