#pragma once

#include "dashboard/EntityRowButton.h"
#include "engine/TimeResults.h"
#include "kit/RoundedPanel.h"

#include <QAbstractButton>

class ProjectInspectBus;
class QVBoxLayout;
class TabSwitchBus;
class BrandLabel;

// One row of the list: the name and its time on one line, a bar in the entity's
// colour below, proportional to the list's largest entry. The whole row clicks.
class ProjectTimeRow : public EntityRowButton
{
    Q_OBJECT
public:
    ProjectTimeRow(const TimeEntity &entity, qint64 largest, QWidget *parent = nullptr);

    int barWidth() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kMinimumBar = 3;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The "Time by project" panel: the period's project entities in the engine's
// order, and a link to the board. A row of a planned project opens its inspector
// there; any other row only switches to the board.
class TimeByProjectList : public RoundedPanel
{
    Q_OBJECT
public:
    TimeByProjectList(TabSwitchBus &tabs, ProjectInspectBus &inspect, QWidget *parent = nullptr);

    void setEntities(const QList<TimeEntity> &entities);
    QList<ProjectTimeRow *> rows() const;

private:
    void activate(const TimeEntity &entity);

    TabSwitchBus &m_tabs;
    ProjectInspectBus &m_inspect;
    QVBoxLayout *m_rows;
    BrandLabel *m_empty;
    std::optional<QList<TimeEntity>> m_shown;
};
