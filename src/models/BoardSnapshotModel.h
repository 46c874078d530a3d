#pragma once

#include "models/LatestWork.h"
#include "models/ProjectsBoardSnapshot.h"

#include <QObject>
#include <memory>
#include <optional>

// The board as derived from the data folder: the planned projects, each session
// resolved to a project or the Unassigned inbox, and the figures the cards, chips and
// chart show. Built anew on each visit; only "hide billed" outlives it, in the user
// settings. It writes nothing but that setting.
class BoardSnapshotModel : public QObject
{
    Q_OBJECT
public:
    // Without a service of the program's, the model reads the log itself, in place:
    // for checks that drive it turn by turn.
    explicit BoardSnapshotModel(SessionLogService *logs = nullptr, QObject *parent = nullptr);
    ~BoardSnapshotModel() override;

    static const QString &hideBilledKey();

    const ProjectsBoardSnapshot &snapshot() const { return m_snapshot; }
    // Figures have arrived for a reading of the log: until then an empty inbox means nothing.
    bool loaded() const { return m_loaded; }
    // Reads the small files afresh and derives the board from the shared log on a
    // worker, unless the same inputs already gave it.
    void refresh();
    bool busy() const { return m_work.busy(); }
    SessionLogService &logs() const { return *m_logs; }
    // "v2_planned_projects.json can't be read: …" while the planned projects' file is
    // there but can't be used (the board then shows no projects); empty otherwise.
    const QString &projectsNotice() const { return m_projectsNotice; }

    bool hideBilled() const { return m_hideBilled; }
    void setHideBilled(bool hide);
    // The inbox as it is drawn, under the billed filter.
    const InboxRows &inboxShown() const { return m_snapshot.inbox.rows(m_hideBilled); }
    QList<SessionSummary> unassignedShown() const;

    // The first loaded project with that id.
    std::optional<PlannedProject> project(const QString &id) const;
    std::optional<SessionSummary> sessionByName(const QString &name) const;
    QList<ProjectRef> openProjectRefs() const;
    bool canInvoice(const PlannedProject &project) const;
    const QList<ComparisonRow> &comparisonRows() const { return m_snapshot.comparison; }
    bool isSticky(const QString &sessionName) const;

Q_SIGNALS:
    void changed();       // the snapshot
    void filterChanged(); // hide billed
    void projectsNoticeChanged();

private:
    void apply(ProjectsBoardSnapshot next);
    void noteProjectsFile(bool unusable);

    std::unique_ptr<SessionLogService> m_ownLogs;
    SessionLogService *m_logs;
    LatestWork<ProjectsBoardSnapshot> m_work;
    ProjectsBoardSnapshot m_snapshot;
    bool m_loaded = false;
    bool m_hideBilled = true;
    QString m_projectsNotice;
};
