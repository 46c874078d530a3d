#pragma once

#include "data/Period.h"
#include "data/PlannedProject.h"
#include "data/SessionAssignmentStore.h"
#include "data/SessionsStore.h"
#include "platform/OneShotTimer.h"

#include <QObject>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class BoardSelectionModel;
class BoardSnapshotModel;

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

// Everything the board writes: assignments and their undo, deletes, invoiced projects
// and the edit sheet's results. Every write goes through a store and is followed by a
// refresh of the board; what could not be done all the way shows in the toast.
class BoardEditsModel : public QObject
{
    Q_OBJECT
public:
    BoardEditsModel(BoardSnapshotModel &data, BoardSelectionModel &selection, QObject *parent = nullptr);
    ~BoardEditsModel() override;

    static constexpr int kToastLifetimeMs = 6000;
    // The toast's wait; tests hand in one they end by hand.
    void setToastTimer(std::unique_ptr<OneShotTimer> timer) { m_toastTimer = std::move(timer); }
    const std::optional<AssignToast> &toast() const { return m_toast; }

    void assign(const QStringList &names, const QString &projectId);
    // Drops carry names; a drop without the board's own type keeps only listed names.
    bool dropOnCard(const QStringList &names, const QString &projectId, bool fromBoard = true);
    bool dropOnInbox(const QStringList &names, bool fromBoard = true);
    void moveToInbox(const QString &name);
    void resetToAutomatic(const QString &name);
    void undo();
    // The board's part of the project's invoice: its sessions pinned to it and the
    // project marked invoiced. Written inside the invoice's own action, so that both
    // land with the invoice or not at all.
    void stageInvoiced(const PlannedProject &project);
    // The invoice wizard generated the project's invoice: the board shows it, and
    // writes its part first if the wizard did not.
    void finishInvoice(const PlannedProject &project);
    // The session as the delete alert showed it. The files are written on the log's
    // worker; the board follows when they are.
    void commitDelete(const SessionSummary &session);
    // The edit sheet's results; false when nothing was written.
    bool saveProject(const PlannedProject &project);
    bool deleteProject(const QString &projectId);

Q_SIGNALS:
    void toastChanged();

private:
    using Corrections = SessionAssignmentStore::Corrections;
    enum class Edit { written, unreadable, writeFailed };
    Edit editCorrections(const std::function<void(Corrections &)> &change, Corrections *prior = nullptr);
    // What a delete did with the session's manual assignment.
    enum class KeyRemoval { none, removed, kept };
    static KeyRemoval removeCorrectionKey(const QString &name);
    bool sharesKey(const QString &name) const;
    // The delete's files, on the log's worker: what the board then says, and whether
    // the session's manual assignment went with it.
    struct Deleted
    {
        QString notice;
        bool keyRemoved = false;
    };
    static Deleted deleteFiles(const SessionSummary &session, bool keyShared);
    // What a delete that wrote nothing says.
    static QString deleteRefusal(const QString &name, const SessionsStore::AsShown &done);
    // Refreshes the board, then shows what went wrong, if anything.
    void refreshAndTell(const QString &failure);
    void showToast(AssignToast toast);
    void showNotice(const QString &text);
    void withdrawToast();
    QStringList listedOnly(const QStringList &names) const;

    struct InvoicedWrites
    {
        QString projectId;
        bool pinned = false;
        QStringList notices;
    };
    std::optional<InvoicedWrites> m_invoiced;

    BoardSnapshotModel &m_data;
    BoardSelectionModel &m_selection;
    std::optional<AssignToast> m_toast;
    std::unique_ptr<OneShotTimer> m_toastTimer = OneShotTimer::qtTimer();
};
