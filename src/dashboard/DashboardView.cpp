/*
 * Builds the screen's widget tree once, then refills it from DashboardData's signals. A new visit
 * asks the model for everything, a change of grouping asks only through requestCard, and neither
 * waits for an answer. `changed` runs apply(), which hands the snapshot to the figures, card, list
 * and next steps. `fullApplied` opens the gate and lets the pi egg look at the period and total.
 * m_grouping is the one piece of state kept here, and it has to match what the card shows and what
 * the model was last asked for.
 */
#include "dashboard/DashboardView.h"

#include "dashboard/DashboardMainRow.h"
#include "dashboard/DashboardTexts.h"
#include "dashboard/NextStepsRows.h"
#include "dashboard/PeriodPicker.h"
#include "dashboard/PiFeedZone.h"
#include "dashboard/PiReward.h"
#include "dashboard/PiSlice.h"
#include "dashboard/SummaryFigure.h"
#include "dashboard/TimeByProjectList.h"
#include "dashboard/TrackingStrip.h"
#include "dashboard/YourTimeView.h"
#include "data/DurationText.h"
#include "data/PrefsNotifications.h"
#include "kit/BrandAlert.h"
#include "kit/BrandLabel.h"
#include "kit/FiguresGate.h"
#include "kit/ProjectInspectBus.h"
#include "kit/ReadingOrder.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollingColumn.h"
#include "kit/TabSwitchBus.h"
#include "models/DashboardData.h"
#include "models/PiEggController.h"
#include "platform/Clock.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

DashboardView::DashboardView(DashboardData &data, CoreStatusReader &coreStatus, const DashboardServices &services,
                             QWidget *parent)
    : QWidget(parent), m_data(data), m_coreStatus(coreStatus), m_services(services)
{
    // Qt no longer clears the widget before painting, so paintEvent must fill the whole rect;
    // pixels it left out would keep old content.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_gate = new FiguresGate(this);
    auto *outer = new QVBoxLayout(m_gate->body());
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = ScrollingColumn::create(this);
    outer->addWidget(m_scroll);

    // Has no parent until setContent passes it to the scroll area below. The parts made with it as
    // parent are destroyed along with it.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(ScreenHeader::kInset, ScreenHeader::kInset, ScreenHeader::kInset, ScreenHeader::kInset);
    column->setSpacing(20);

    column->addWidget(buildHeader());
    m_strip = new TrackingStrip(m_coreStatus, content);
    column->addWidget(m_strip);

    auto *figures = new QHBoxLayout;
    figures->setContentsMargins(0, 2, 0, 2);
    figures->setSpacing(12);
    // The loop variable is a reference to the pointer, so each assignment fills m_figures itself.
    // Equal stretch gives the three figures equal shares of the row.
    for (SummaryFigure *&figure : m_figures) {
        figure = new SummaryFigure(content);
        figures->addWidget(figure, 1, Qt::AlignTop);
    }
    column->addLayout(figures);

    m_piEgg = new PiEggController(this);
    m_feedZone = new PiFeedZone(*m_piEgg, m_services.urls, PiReward::url(), content);
    // Starts hidden; showPiEgg() reveals it when the controller reports a change and is active.
    m_feedZone->hide();
    column->addWidget(m_feedZone);
    // Attached to the figure that apply() fills with the total time, so it can only be made after
    // the loop above has created the figures.
    m_sliceSource = new PiSliceDragSource(m_figures[0]);
    connect(m_piEgg, &PiEggController::changed, this, &DashboardView::showPiEgg);

    m_card = new YourTimeView(m_services.preferences,
                              OrbFieldEnvironment{m_services.clock, m_services.motion, m_services.scene}, content);
    connect(m_card, &YourTimeView::groupingPicked, this, &DashboardView::setGrouping);
    connect(m_card, &YourTimeView::inspectRequested, this, &DashboardView::inspect);
    m_projectList = new TimeByProjectList(m_services.tabs, m_services.inspect, content);
    m_mainRow = new DashboardMainRow(m_card, m_projectList, content);
    column->addWidget(m_mainRow);

    m_nextSteps = new NextStepsRows(m_services.tabs, content);
    column->addWidget(m_nextSteps);
    column->addStretch(1);
    ScrollingColumn::setContent(m_scroll, content); // the screen paints the background for every appearance
    // Rows for new figures, the graph of the mode picked and the details' link are made
    // after the screen; Tab still meets them where they are read.
    new ReadingOrder(this);

    // The window's model outlives the screen: only its very first figures are awaited.
    // An idle model without them has simply not been asked yet, which this screen's
    // showing does.
    m_gate->setReady(m_data.ready());
    // The signals connected below report later changes only. This call shows whatever snapshot the
    // model already holds, so a screen made late starts with figures.
    apply();
    connect(&m_data, &DashboardData::changed, this, &DashboardView::apply);
    connect(&m_data, &DashboardData::fullApplied, this, &DashboardView::fullApplied);
    connect(&m_services.prefs, &PrefsNotifications::prefsChanged, this, &DashboardView::updateGreeting);
}

// The titles take all spare width and push the picker to the right edge. The stretch under the
// picker keeps it at the top when the titles are taller.
QWidget *DashboardView::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    m_title = new BrandLabel(QStringLiteral("Dashboard"), BrandFont::title(), BrandColor::text(), header);
    titles->addWidget(m_title);
    titles->addWidget(new BrandLabel(QStringLiteral("See how you spent your time."), BrandFont::body(),
                                    BrandColor::muted(), header));
    row->addLayout(titles, 1);
    m_picker = new PeriodPicker(m_data, header);
    auto *pickerColumn = new QVBoxLayout;
    pickerColumn->setContentsMargins(0, 8, 0, 0);
    pickerColumn->addWidget(m_picker);
    pickerColumn->addStretch(1);
    row->addLayout(pickerColumn);
    return header;
}

// Reads "Dashboard" until the first visit or preference change writes the greeting over it.
QString DashboardView::title() const
{
    return m_title->fullText();
}

void DashboardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They are not a new visit, so the grouping picked stays.
    if (event->spontaneous())
        return;
    // A new visit: the card groups by application again, and everything is recomputed.
    m_grouping = TimeGrouping::apps;
    // Goes to the card directly, because setGrouping() would return early when the grouping is
    // already apps and would otherwise send a card request that the full request makes needless.
    m_card->setGrouping(m_grouping);
    updateGreeting();
    m_data.requestFull(m_grouping);
}

// Reached from the card's own switch as well as from callers. m_grouping is stored before the card
// is told, so a signal coming back with the same value would stop at the check.
void DashboardView::setGrouping(TimeGrouping grouping)
{
    if (grouping == m_grouping)
        return;
    m_grouping = grouping;
    m_card->setGrouping(grouping);
    m_data.requestCard(grouping);
}

void DashboardView::inspect(const PlannedProject &project)
{
    // The board must be on display before it can take the request.
    m_services.tabs.send(AppTab::projects);
    m_services.inspect.send(project.id);
}

// The hour is read only when this runs, on a visit or a preference change; no timer moves the
// greeting on.
void DashboardView::updateGreeting()
{
    m_title->setFullText(Greeting::pick(Clock::now().toLocalTime().time().hour(), m_data.greetingName()));
}

// Writes every part on each call, whichever request led to it. The figures keep the order of
// m_figures: total, billable, projects. With 3600 billable out of 10800, the second subtitle reads
// "33% of total".
void DashboardView::apply()
{
    const DashboardSnapshot &s = m_data.snapshot();
    m_figures[0]->setFigure(formatHM(s.summary.total), QStringLiteral("Time tracked"), BrandColor::amber(),
                            DashboardTexts::timeTrackedSubtitle(s.summary.total));
    m_figures[1]->setFigure(formatHM(s.summary.billable), QStringLiteral("Billable time"), BrandColor::green(),
                            DashboardTexts::percentOfTotal(s.summary.billable, s.summary.total));
    m_figures[2]->setFigure(QString::number(s.summary.projectsWorked), QStringLiteral("Projects worked on"),
                            BrandColor::blue(), DashboardTexts::sessionsSubtitle(s.summary.sessionCount));
    m_card->setAggregate(s.yourTime);
    m_projectList->setEntities(s.projectEntities);
    m_nextSteps->setSteps(s.nextSteps);
}

// Nothing in this class closes the gate again, so later requests refresh the figures in view.
void DashboardView::fullApplied()
{
    m_gate->setReady(true);
    recheckPiEgg();
}

void DashboardView::recheckPiEgg()
{
    // Must be read before update(), which can switch the egg on. The hint opens only on the step
    // from inactive to active, so a refresh while the egg stays active does not bring it back.
    const bool wasActive = m_piEgg->isActive();
    m_piEgg->update(m_data.period(), m_data.snapshot().summary.total);
    if (m_piEgg->isActive() && !wasActive && !m_piEgg->hintShown())
        openPiHint();
}

void DashboardView::showPiEgg()
{
    m_feedZone->setVisible(m_piEgg->isActive());
    m_sliceSource->setEnabled(m_piEgg->isActive());
}

void DashboardView::openPiHint()
{
    // The QPointer turns null when the alert is destroyed, so this allows one alert at a time and
    // a new one afterwards.
    if (m_piHint)
        return;
    auto *alert = new BrandAlert(QStringLiteral("3h 14m today."),
                                 QStringLiteral("That number has shape. There's a slice looking for somewhere to go "
                                                "\u2014 try dragging the Time tracked figure."),
                                 this);
    QPushButton *gotIt = alert->addButton(QStringLiteral("Got it"), BrandAlert::Role::Accept);
    alert->setDefaultButton(gotIt);
    // Here only this button's click marks the hint as shown; until then a later activation may
    // open it again.
    connect(gotIt, &QPushButton::clicked, m_piEgg, &PiEggController::markHintShown);
    m_piHint = alert;
    alert->present();
}

void DashboardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::bg().in(this));
}
