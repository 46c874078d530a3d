#include "dashboard/DashboardView.h"

#include "dashboard/DashboardMainRow.h"
#include "dashboard/DashboardTexts.h"
#include "dashboard/NextStepsRows.h"
#include "dashboard/PeriodPicker.h"
#include "dashboard/SummaryFigure.h"
#include "dashboard/TimeByProjectList.h"
#include "dashboard/TrackingStrip.h"
#include "data/DurationText.h"
#include "data/PrefsNotifications.h"
#include "data/PrefsStore.h"
#include "kit/BrandLabel.h"
#include "kit/RoundedPanel.h"
#include "models/DashboardData.h"
#include "platform/Clock.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

DashboardView::DashboardView(DashboardData &data, CoreStatusReader &coreStatus, const DashboardServices &services,
                             QWidget *parent)
    : QWidget(parent), m_data(data), m_coreStatus(coreStatus), m_services(services)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(20);

    column->addWidget(buildHeader());
    m_strip = new TrackingStrip(m_coreStatus, content);
    column->addWidget(m_strip);

    auto *figures = new QHBoxLayout;
    figures->setContentsMargins(0, 2, 0, 2);
    figures->setSpacing(12);
    for (SummaryFigure *&figure : m_figures) {
        figure = new SummaryFigure(content);
        figures->addWidget(figure, 1, Qt::AlignTop);
    }
    column->addLayout(figures);

    auto *card = new RoundedPanel(12, content);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(18, 18, 18, 18);
    cardColumn->addWidget(new BrandLabel(QStringLiteral("Your time"), BrandFont::h1(), BrandColor::text(), card));
    card->setMinimumHeight(320);
    m_card = card;
    m_projectList = new TimeByProjectList(m_services.tabs, m_services.inspect, content);
    m_mainRow = new DashboardMainRow(m_card, m_projectList, content);
    column->addWidget(m_mainRow);

    m_nextSteps = new NextStepsRows(m_services.tabs, content);
    column->addWidget(m_nextSteps);
    column->addStretch(1);
    m_scroll->setWidget(content);
    content->setAutoFillBackground(false); // the screen paints the background for every appearance

    apply();
    connect(&m_data, &DashboardData::changed, this, &DashboardView::apply);
    connect(&m_data, &DashboardData::fullApplied, this, &DashboardView::fullApplied);
    connect(&m_services.prefs, &PrefsNotifications::prefsChanged, this, &DashboardView::updateGreeting);
}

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

QString DashboardView::title() const
{
    return m_title->fullText();
}

void DashboardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // A new visit: the card groups by application again, and everything is recomputed.
    m_grouping = TimeGrouping::apps;
    updateGreeting();
    m_data.requestFull(m_grouping);
}

void DashboardView::setGrouping(TimeGrouping grouping)
{
    if (grouping == m_grouping)
        return;
    m_grouping = grouping;
    m_data.requestCard(grouping);
}

void DashboardView::updateGreeting()
{
    m_title->setFullText(Greeting::pick(Clock::now().toLocalTime().time().hour(), PrefsStore::loadSnapshot().yourName));
}

void DashboardView::apply()
{
    const DashboardSnapshot &s = m_data.snapshot();
    m_figures[0]->setFigure(formatHM(s.summary.total), QStringLiteral("Time tracked"), BrandColor::amber(),
                            DashboardTexts::timeTrackedSubtitle(s.summary.total));
    m_figures[1]->setFigure(formatHM(s.summary.billable), QStringLiteral("Billable time"), BrandColor::green(),
                            DashboardTexts::percentOfTotal(s.summary.billable, s.summary.total));
    m_figures[2]->setFigure(QString::number(s.summary.projectsWorked), QStringLiteral("Projects worked on"),
                            BrandColor::blue(), DashboardTexts::sessionsSubtitle(s.summary.sessionCount));
    m_projectList->setEntities(s.projectEntities);
    m_nextSteps->setSteps(s.nextSteps);
}

void DashboardView::fullApplied()
{
    // The easter egg's check runs here once it exists.
}

void DashboardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::bg().in(this));
}
