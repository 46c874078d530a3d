#pragma once

#include "projects/ProjectSessionChip.h"

#include <QHash>
#include <QWidget>

class ElidedLabel;
class ProjectsBoardModel;
class QVBoxLayout;
class TextButton;

// The Unassigned column's content: the empty text, the selection bar and one chip per
// shown session. Chips are kept by session name and updated in place, so a refresh in
// the middle of a drag or a menu never pulls the widget out from under it.
class InboxList : public QWidget
{
    Q_OBJECT
public:
    InboxList(ProjectsBoardModel &model, std::function<void(const QString &)> inspectSession,
              QWidget *parent = nullptr);

    void rebuild();
    void updateSelection();

    ProjectSessionChip *chip(const QString &name) const { return m_chips.value(name); }
    QStringList chipOrder() const;
    QString emptyText() const;
    bool selectionBarShown() const;
    QString selectionCountText() const;
    TextButton *clearButton() const { return m_clear; }

private:
    // What every chip is told alike, worked out once per rebuild.
    struct Shared
    {
        QList<ProjectRef> targets;
        QStringList orderedSelection;
    };
    Shared chipCommon() const;
    ProjectSessionChip::Inputs inputsFor(const SessionSummary &summary, const Shared &shared) const;
    ProjectSessionChip *makeChip(const SessionSummary &summary, const Shared &shared);
    void retire(ProjectSessionChip *chip);
    void purgeRetired();

    ProjectsBoardModel &m_model;
    std::function<void(const QString &)> m_inspectSession;
    QVBoxLayout *m_layout;
    ElidedLabel *m_empty;
    QWidget *m_selectionBar;
    ElidedLabel *m_selectedCount;
    TextButton *m_clear;
    QHash<QString, ProjectSessionChip *> m_chips;
    QList<QPointer<ProjectSessionChip>> m_retired;
    QList<ProjectSessionChip *> m_order;
};
