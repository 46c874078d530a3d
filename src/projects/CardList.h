#pragma once

#include "projects/ProjectAssignmentCard.h"

#include <QHash>
#include <QWidget>

class BoardSheetOpener;
class FailureLine;
class ProjectsBoard;
class QVBoxLayout;

// The projects column: one card per planned project in board order, each a drop
// destination for sessions, or the empty state; or, when the planned projects can't
// be read, the notice that says so in the empty state's place. Cards are kept by project id and
// updated in place. New cards are made a few per turn of the event loop, the first
// ones (those in sight) at once, so that a board of many projects arriving never
// holds the UI thread for long.
class CardList : public QWidget
{
    Q_OBJECT
public:
    CardList(ProjectsBoard &board, BoardSheetOpener &sheets, QWidget *parent = nullptr);

    static constexpr int kNewCardsPerTurn = 2;

    void rebuild();
    // Whether cards are still to be made, in a later turn.
    bool building() const { return m_more; }
    void updateDropTarget();

    ProjectAssignmentCard *card(const QString &projectId) const { return m_cards.value(projectId); }
    QStringList cardOrder() const;
    // The height that shows the first card (or the empty state) whole.
    int firstCardHeight() const;
    QWidget *emptyState() const { return m_empty; }
    // Why the planned projects can't be read; empty when they can.
    QString notice() const;

Q_SIGNALS:
    // The cards in the list, or their order, changed.
    void arranged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void makeMoreLater();
    void followNotice();
    void showEmptyStateIfNone();
    ProjectAssignmentCard::Inputs inputsFor(const PlannedProject &project) const;
    ProjectAssignmentCard *makeCard(const PlannedProject &project);

    ProjectsBoard &m_board;
    BoardSheetOpener &m_sheets;
    QVBoxLayout *m_layout;
    FailureLine *m_notice;
    QWidget *m_empty;
    QHash<QString, ProjectAssignmentCard *> m_cards;
    QList<ProjectAssignmentCard *> m_order;
    bool m_more = false;
    bool m_moreWhenShown = false;
};
