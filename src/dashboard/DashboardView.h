/*
 * Joins a borrowed model to a set of child widgets that the constructor creates and signals later
 * refill. The children belong to Qt's parent tree, which is why no destructor is declared.
 * Pointers from the accessors stay valid as long as the screen does, except the pi hint, which is
 * made on demand and can go earlier.
 */
#pragma once

#include "dashboard/DashboardServices.h"
#include "engine/TimeResults.h"
#include "kit/BrandAlert.h"

#include <QPointer>
#include <QWidget>

// Pointers and references need no more than these names. BrandAlert is included in full because
// piHint() converts a QPointer to it inline.
class FiguresGate;
class BrandLabel;
class CoreStatusReader;
class DashboardData;
class DashboardMainRow;
class PiEggController;
class PiFeedZone;
class PiSliceDragSource;

class NextStepsRows;
class PeriodPicker;
class QScrollArea;
class SummaryFigure;
class TimeByProjectList;
class TrackingStrip;
class YourTimeView;

// The Dashboard tab's screen: greeting and period, the live strip, the three
// figures, the "Your time" card beside the time-by-project list, and next steps.
// It draws what the period model computed and never computes itself. Its own
// state (the card's grouping) starts over on every visit.
class DashboardView : public QWidget
{
    Q_OBJECT
public:
    DashboardView(DashboardData &data, CoreStatusReader &coreStatus, const DashboardServices &services,
                  QWidget *parent = nullptr);

    DashboardData &data() const { return m_data; }
    TimeGrouping grouping() const { return m_grouping; }
    void setGrouping(TimeGrouping grouping);

    QString title() const;
    // `index` must be 0, 1 or 2: time tracked, billable time, projects worked on.
    SummaryFigure *figure(int index) const { return m_figures[index]; }
    DashboardMainRow *mainRow() const { return m_mainRow; }
    TimeByProjectList *projectList() const { return m_projectList; }
    NextStepsRows *nextSteps() const { return m_nextSteps; }
    TrackingStrip *strip() const { return m_strip; }
    YourTimeView *card() const { return m_card; }
    PiEggController *piEgg() const { return m_piEgg; }
    PiFeedZone *feedZone() const { return m_feedZone; }
    PiSliceDragSource *sliceSource() const { return m_sliceSource; }
    // Null before the hint first opens and again once its alert is destroyed.
    BrandAlert *piHint() const { return m_piHint; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildHeader();
    void updateGreeting();
    void apply();
    void fullApplied();
    void inspect(const PlannedProject &project);
    void recheckPiEgg();
    void showPiEgg();
    void openPiHint();

    // The model and the status reader are borrowed and must outlive the screen.
    DashboardData &m_data;
    CoreStatusReader &m_coreStatus;
    // A copy of the struct, but the objects it refers to, such as prefs, still belong to the
    // caller.
    DashboardServices m_services;
    TimeGrouping m_grouping = TimeGrouping::apps;

    QScrollArea *m_scroll = nullptr;
    FiguresGate *m_gate;
    BrandLabel *m_title = nullptr;
    PeriodPicker *m_picker = nullptr;
    TrackingStrip *m_strip = nullptr;
    SummaryFigure *m_figures[3] = {};
    YourTimeView *m_card = nullptr;
    TimeByProjectList *m_projectList = nullptr;
    DashboardMainRow *m_mainRow = nullptr;
    NextStepsRows *m_nextSteps = nullptr;
    PiEggController *m_piEgg = nullptr;
    PiFeedZone *m_feedZone = nullptr;
    PiSliceDragSource *m_sliceSource = nullptr;
    QPointer<BrandAlert> m_piHint;
};
