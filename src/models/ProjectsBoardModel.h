#pragma once

#include "data/Period.h"
#include "data/PlannedProject.h"
#include "data/SessionAssignmentStore.h"
#include "engine/ProjectMetrics.h"
#include "models/BoardRules.h"
#include "models/InboxRows.h"
#include "models/InvoiceWizardContext.h"
#include "models/LatestWork.h"
#include "models/ProjectInspectorInputs.h"
#include "platform/OneShotTimer.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <memory>
#include <optional>

// What one refresh of the board derives from the data folder.
struct ProjectsBoardSnapshot
{
    QList<PlannedProject> projects;                          // board order
    QHash<QString, ProjectMetrics::Result> metrics;          // by project id
    QHash<QString, QColor> clientColors;                     // by client name
    QHash<QString, QList<SessionSummary>> sessionsByProject; // only projects with sessions
    QHash<QString, qint64> trackedByProject;                 // the sum over each list
    QList<SessionSummary> unassignedAll;                     // the inbox, billed ones included
    QSet<QString> billedNames;                               // fully billed, assigned or not
    QSet<QString> stickyKeys;                                // match keys with a correction
    QList<SessionSummary> allSessions;                       // project lists in board order, then the inbox
    // What the screen shows of the above, worked out with it so that its arrival only
    // swaps values on the UI thread.
    InboxShown inbox;
    QList<ComparisonRow> comparison;

    // The shown values follow from the rest.
    bool operator==(const ProjectsBoardSnapshot &other) const;
};

// The line at the bottom of the board: the undo toast of an assignment, or a notice
// (no Undo) when an action could not do all it should.
struct AssignToast
{
    QUuid id;
    QString text;
    SessionAssignmentStore::Corrections priorAssignments; // the whole map before the assignment
    bool undoable = true;
    QString projectId; // where the sessions went, for the keyboard's way back

    bool operator==(const AssignToast &) const = default;
};

struct MergeCandidate
{
    QString name;
    qint64 seconds = 0;

    bool operator==(const MergeCandidate &) const = default;
};

// Session name in use → where it is filed ("in project …", "in …'s draft"), or none.
using SessionLocations = QHash<QString, std::optional<QString>>;

// The sheets and the alert the board opens, one state field each.
enum class BoardSheet { edit, invoice, createSession, split, merge, deleteAlert, inspector };

// The Projects board's state: the planned projects, each session resolved to a project
// or the Unassigned inbox, the inbox selection, the sheet fields and the toast. Built
// anew on each visit; only "hide billed" outlives it, in the user settings. Every
// write goes through a store and is followed by a refresh.
class ProjectsBoardModel : public QObject
{
    Q_OBJECT
public:
    // Without a service of the program's, the model reads the log itself, in place:
    // for checks that drive it turn by turn.
    explicit ProjectsBoardModel(QObject *parent = nullptr);
    ProjectsBoardModel(SessionLogService *logs, QObject *parent = nullptr);
    ~ProjectsBoardModel() override;

    static const QString &hideBilledKey();
    static const QStringList &manualEntryAppSuggestions();
    static constexpr int kToastLifetimeMs = 6000;
    // The toast's wait; tests hand in one they end by hand.
    void setToastTimer(std::unique_ptr<OneShotTimer> timer) { m_toastTimer = std::move(timer); }

    // --- loaded state
    const ProjectsBoardSnapshot &snapshot() const { return m_snapshot; }
    // Figures have arrived for a reading of the log: until then an empty inbox means nothing.
    bool loaded() const { return m_loaded; }
    // Reads the small files afresh and derives the board from the shared log on a
    // worker, unless the same inputs already gave it.
    void refresh();
    bool busy() const { return m_work.busy(); }
    SessionLogService &logs() const { return *m_logs; }

    // --- inbox selection and filter
    const BoardSelection &selection() const { return m_selection; }
    void handleInboxTap(const QString &name, Qt::KeyboardModifiers modifiers);
    void clearSelection();
    QList<SessionSummary> unassignedShown() const;
    // The same as the inbox draws it.
    const InboxRows &inboxShown() const { return m_snapshot.inbox.rows(m_hideBilled); }
    QStringList orderedSelection() const;
    // What a drag of this inbox chip carries: the shown selection when the chip is
    // part of a selection of several, else the chip alone.
    QStringList dragNamesFor(const QString &name) const;
    bool hideBilled() const { return m_hideBilled; }
    void setHideBilled(bool hide);
    bool showTimeline() const { return m_showTimeline; }
    void setShowTimeline(bool show);

    // --- drag hover
    const std::optional<QString> &dropTargetId() const { return m_dropTargetId; }
    void setCardHovered(const QString &projectId, bool hovered);
    bool inboxTargeted() const { return m_inboxTargeted; }
    void setInboxTargeted(bool targeted);

    // --- sheet fields
    const std::optional<PlannedProject> &editing() const { return m_editing; }
    bool editingIsNew() const { return m_editingIsNew; }
    const std::optional<PlannedProject> &invoicingProject() const { return m_invoicingProject; }
    bool showCreateSession() const { return m_showCreateSession; }
    const std::optional<SessionSummary> &splitTarget() const { return m_splitTarget; }
    const std::optional<SessionSummary> &mergeTarget() const { return m_mergeTarget; }
    const std::optional<SessionSummary> &deleteTarget() const { return m_deleteTarget; }
    const std::optional<PlannedProject> &inspectingProject() const { return m_inspectingProject; }
    const std::optional<QString> &pendingInspectId() const { return m_pendingInspectId; }

    void editProject(const PlannedProject &project);
    void startNew();
    void generateInvoice(const PlannedProject &project);
    void createSession();
    // By name, as the board lists it; a name it no longer lists opens nothing.
    void splitSession(const QString &name);
    void mergeSession(const QString &name);
    void deleteSession(const QString &name);
    void inspect(const PlannedProject &project);
    // The first project with that id; none clears the inspector.
    void inspectId(const QString &projectId);
    // The inspector's Edit and Generate invoice replace it by their sheet.
    void editFromInspector();
    void invoiceFromInspector();
    // A request from outside: held until a loaded project has that id.
    void requestInspect(const QString &projectId);
    void resolvePendingInspect();
    // A sheet or the alert was closed, whichever way.
    void sheetClosed(BoardSheet sheet);

    // --- writes
    void assign(const QStringList &names, const QString &projectId);
    // Drops carry names; a drop without the board's own type keeps only listed names.
    bool dropOnCard(const QStringList &names, const QString &projectId, bool fromBoard = true);
    bool dropOnInbox(const QStringList &names, bool fromBoard = true);
    void moveToInbox(const QString &name);
    void resetToAutomatic(const QString &name);
    void undo();
    void finishInvoice(const PlannedProject &project);
    void commitDelete(const SessionSummary &session);
    // The edit sheet's results; false when nothing was written.
    bool saveProject(const PlannedProject &project);
    bool deleteProject(const QString &projectId);

    const std::optional<AssignToast> &toast() const { return m_toast; }
    // "v2_planned_projects.json can't be read: …" while the planned projects' file is
    // there but can't be used (the board then shows no projects); empty otherwise.
    const QString &projectsNotice() const { return m_projectsNotice; }

    // --- what the cards, chips and sheets are given
    std::optional<SessionSummary> sessionByName(const QString &name) const;
    SessionLocations existingSessionLocations(const QString &excluding) const;
    QList<ProjectRef> openProjectRefs() const;
    bool canInvoice(const PlannedProject &project) const;
    InvoiceWizardContext invoiceContext(const PlannedProject &project) const;
    ProjectInspectorInputs inspectorInputs(const PlannedProject &project) const;
    QList<MergeCandidate> mergeCandidates(const QString &sourceName) const;
    QList<ComparisonRow> comparisonRows() const;
    bool isSticky(const QString &sessionName) const;

Q_SIGNALS:
    void changed();             // the snapshot
    void selectionChanged();
    void filterChanged();       // hide billed
    void timelineChanged();
    void dropTargetChanged();   // card or inbox hover
    void presentationChanged(); // a sheet field
    void toastChanged();
    void projectsNoticeChanged();

private:
    enum class Edit { written, unreadable, writeFailed };
    Edit editCorrections(const std::function<void(SessionAssignmentStore::Corrections &)> &change,
                         SessionAssignmentStore::Corrections *prior = nullptr);
    // What a delete did with the session's manual assignment.
    enum class KeyRemoval { none, removed, kept };
    KeyRemoval removeCorrectionKey(const QString &name) const;
    void showToast(AssignToast toast);
    void showNotice(const QString &text);
    void withdrawToast();
    void setSelection(BoardSelection selection);
    QStringList listedOnly(const QStringList &names) const;

    void apply(ProjectsBoardSnapshot next);
    void noteProjectsFile(bool unusable);

    std::unique_ptr<SessionLogService> m_ownLogs;
    SessionLogService *m_logs;
    LatestWork<ProjectsBoardSnapshot> m_work;
    ProjectsBoardSnapshot m_snapshot;
    bool m_loaded = false;

    std::optional<PlannedProject> m_editing;
    bool m_editingIsNew = false;
    std::optional<PlannedProject> m_invoicingProject;
    bool m_showCreateSession = false;
    std::optional<SessionSummary> m_splitTarget;
    std::optional<SessionSummary> m_mergeTarget;
    std::optional<SessionSummary> m_deleteTarget;
    std::optional<QString> m_dropTargetId;
    bool m_inboxTargeted = false;
    BoardSelection m_selection;
    bool m_hideBilled = true;
    bool m_showTimeline = false;
    std::optional<PlannedProject> m_inspectingProject;
    std::optional<QString> m_pendingInspectId;
    std::optional<AssignToast> m_toast;
    QString m_projectsNotice;

    std::unique_ptr<OneShotTimer> m_toastTimer = OneShotTimer::qtTimer();
};
