/*
 * Lays out the projects screen and keeps its widgets in step with one ProjectsBoard. Header,
 * comparison chart, folding timeline, project cards and inbox sit on one scrolling page behind a
 * gate that opens once data is loaded. Clicks and drops go to the board's models or the sheet
 * opener, and the models' signals come back to onChanged(), onFilterChanged() and
 * onToastChanged(), which refill the widgets. A resize picks the wide or narrow arrangement and
 * refits the timeline and chart. The constructor's order matters, since later parts use widgets
 * and models made by earlier ones.
 */
#include "projects/ProjectsView.h"

#include "kit/DataChangeFollower.h"
#include "kit/FiguresGate.h"
#include "kit/ProjectInspectBus.h"
#include "models/ProjectsBoard.h"
#include "projects/AssignToastView.h"
#include "projects/BoardTabOrder.h"
#include "kit/FocusPlace.h"
#include "projects/BoardAppColor.h"
#include "projects/BoardDropTarget.h"
#include "projects/BoardSheetOpener.h"
#include "projects/CardList.h"
#include "kit/OneLineLabel.h"
#include "kit/ScreenHeader.h"
#include "kit/BrandLabel.h"
#include "projects/InboxList.h"
#include "projects/PipelineColumn.h"
#include "projects/ProjectComparisonChart.h"
#include "projects/ProjectsTexts.h"
#include "projects/TextButton.h"
#include "projects/ProjectTimelineStrip.h"
#include "projects/TimelineStripHost.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Beside the cards the inbox has this fixed width; stacked above them it is instead capped at the
// height below.
constexpr int kInboxWidth = 300;
constexpr int kNarrowInboxHeight = 240;
constexpr int kTimelineAnimationMs = 200;
// The chart's share of the view's height, with a floor for its cap so that a low window still
// shows some bars.
constexpr double kChartShare = 0.3;
constexpr int kChartMinCap = 120;
} // namespace

ProjectsView::ProjectsView(DataChangeBus &changes, BoardSheets &sheets, ProjectInspectBus &inspectBus,
                           SessionLogService *logs, QWidget *parent)
    : QWidget(parent), m_logs(logs), m_board(std::make_unique<ProjectsBoard>(logs)), m_inspectBus(inspectBus)
{
    setAccessibleName(u"Projects"_s);
    // Made first because the header buttons, the chart, the inbox and the cards all use it.
    m_sheets = new BoardSheetOpener(*m_board, sheets, this);
    BoardSnapshotModel *model = &m_board->data();

    // When the window is too short for the board's least useful height, the board
    // scrolls as a whole instead of squeezing its columns.
    m_gate = new FiguresGate(this);
    auto *outer = new QVBoxLayout(m_gate->body());
    outer->setContentsMargins(0, 0, 0, 0);
    m_boardScroll = new QScrollArea(this);
    m_boardScroll->setFrameShape(QFrame::NoFrame);
    m_boardScroll->setWidgetResizable(true);
    m_boardScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_boardScroll->setFocusPolicy(Qt::NoFocus);
    m_boardScroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_boardScroll);
    auto *pageWidget = new QWidget;
    m_boardScroll->setWidget(pageWidget);
    // Has to follow setWidget(), which turns the fill on; set earlier, it would be undone.
    pageWidget->setAutoFillBackground(false);
    auto *page = new QVBoxLayout(pageWidget);
    page->setContentsMargins(ScreenHeader::kInset, ScreenHeader::kInset, ScreenHeader::kInset, ScreenHeader::kInset);
    page->setSpacing(18);
    page->addWidget(buildHeader());

    // Also sets m_chartFooter, which gets its own place on the page just below and so does not
    // scroll with the bars.
    m_chartSlot = buildChart();
    page->addWidget(m_chartSlot);
    page->addWidget(m_chartFooter);
    page->addWidget(buildDisclosure());
    m_timelineHost =
        new TimelineStripHost(*model, m_timelineSlot, this, [this] { return timelineMaxHeight(); }, logs);
    connect(m_timelineHost, &TimelineStripHost::heightChanged, this, &ProjectsView::followTimelineHeight);
    // The strip is not there from the start, so the tab order is worked out again once it has been
    // made.
    connect(m_timelineHost, &TimelineStripHost::stripMade, this, &ProjectsView::arrangeTabs);

    m_inboxColumn = new PipelineColumn(u"Unassigned"_s, u"session"_s, BrandColor::blue(), u"tray"_s);
    m_inbox = new InboxList(*m_board, *m_sheets);
    m_inboxColumn->setContent(m_inbox);
    // A drag over the column does not light it directly: the state goes to the selection model,
    // whose dropTargetChanged signal sets the highlight further down.
    new BoardDropTarget(
        m_inboxColumn, [this](bool on) { m_board->selection().setInboxTargeted(on); },
        [this](const MultiSession::Dropped &dropped) {
            return m_board->edits().dropOnInbox(dropped.names, dropped.fromBoard);
        });

    m_projectsScroll = new QScrollArea;
    m_projectsScroll->setFrameShape(QFrame::NoFrame);
    m_projectsScroll->setWidgetResizable(true);
    m_projectsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_projectsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_projectsScroll->setFocusPolicy(Qt::NoFocus);
    m_projectsScroll->setAccessibleName(u"Projects"_s);
    m_cards = new CardList(*m_board, *m_sheets);
    m_projectsScroll->setWidget(m_cards);
    m_cards->setAutoFillBackground(false); // the scroll area turns it on
    m_projectsScroll->viewport()->setAutoFillBackground(false);

    m_columns = new QBoxLayout(QBoxLayout::LeftToRight);
    m_columns->setSpacing(14);
    page->addLayout(m_columns, 1);
    // Puts the two columns into the empty layout. It ends in arrangeTabs(), so the toggle, the
    // cards and the inbox column must exist by now.
    applyLayout();

    m_toast = new AssignToastView(this);
    connect(m_toast, &AssignToastView::undoRequested, &m_board->edits(), &BoardEditsModel::undo);
    // Looked up when asked for, not now: cards are rebuilt with the data, and m_toastProject
    // changes with the toasts.
    m_toast->setFocusHome([this] { return FocusPlace::firstStop(m_cards->card(m_toastProject)); });

    connect(model, &BoardSnapshotModel::changed, this, &ProjectsView::onChanged);
    const BoardSelectionModel *selection = &m_board->selection();
    connect(selection, &BoardSelectionModel::selectionChanged, this, [this] {
        m_inbox->updateSelection();
        m_cards->updateDropTarget();
    });
    connect(model, &BoardSnapshotModel::filterChanged, this, &ProjectsView::onFilterChanged);
    connect(selection, &BoardSelectionModel::dropTargetChanged, this, [this, selection] {
        m_cards->updateDropTarget();
        m_inboxColumn->setDropHighlight(selection->inboxTargeted());
    });
    connect(&m_board->edits(), &BoardEditsModel::toastChanged, this, &ProjectsView::onToastChanged);
    connect(m_cards, &CardList::arranged, this, &ProjectsView::arrangeTabs);

    // The signals connected above report later changes, so the first state is put in place by
    // hand. This also gives the billed button its text, which is empty until then.
    onChanged();
    onFilterChanged();
    m_follower = new DataChangeFollower(changes, this, [this] { refresh(); });
    // Requests wait on the bus until the board listens; each is resolved against the
    // loaded projects, now or after the next refresh.
    inspectBus.listen(this, [this](const QString &id) { m_sheets->requestInspect(id); });
}

ProjectsView::~ProjectsView()
{
    // The bus is not owned here and its listener captures this view, so it must let go before the
    // view is gone.
    m_inspectBus.stopListening(this);
}

// Three parts can still be working: the board's data, the chart's layout and the timeline. The
// strip is null until it has been made.
bool ProjectsView::busy() const
{
    const ProjectTimelineStrip *strip = m_timelineHost->strip();
    return m_board->data().busy() || m_chart->busy() || (strip && strip->busy());
}

void ProjectsView::refresh()
{
    // Only asks the model to reload; the widgets are filled in onChanged() when the model says it
    // changed.
    m_board->data().refresh();
}

QWidget *ProjectsView::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto *title = new OneLineLabel(u"Projects"_s, BrandFont::title(), Ink::of(BrandColor::text()), header);
    titles->addWidget(title);
    auto *subtitle = new BrandLabel(u"Your tracked sessions bundle into projects automatically. Drag any session "
                                    u"to correct where it lands."_s,
                                    BrandFont::body(), BrandColor::muted(), header);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);
    row->addSpacing(12);

    m_billed = new TextButton(QString(), header);
    m_billed->setInk(Ink::of(BrandColor::muted()));
    m_billed->setToolTip(u"Show or hide sessions that have already been invoiced"_s);
    // The click flips the filter in the model and leaves the button alone. Its text and symbol
    // follow from filterChanged, so they also stay right when the filter is changed elsewhere.
    connect(m_billed, &QAbstractButton::clicked, this,
            [this] { m_board->data().setHideBilled(!m_board->data().hideBilled()); });
    row->addWidget(m_billed, 0, Qt::AlignTop);

    m_newSession = new TextButton(u"New session"_s, header);
    m_newSession->setSymbol(u"plus.circle"_s);
    m_newSession->setLook(TextButton::Look::bordered);
    m_newSession->setInk(Ink::of(BrandColor::text()));
    m_newSession->setToolTip(u"Manually add a session"_s);
    connect(m_newSession, &QAbstractButton::clicked, m_sheets, &BoardSheetOpener::createSession);
    row->addWidget(m_newSession, 0, Qt::AlignTop);

    m_newProject = new TextButton(u"New project"_s, header);
    m_newProject->setSymbol(u"plus"_s);
    m_newProject->setLook(TextButton::Look::prominent, Ink::of(BrandColor::amber()));
    connect(m_newProject, &QAbstractButton::clicked, m_sheets, &BoardSheetOpener::newProject);
    row->addWidget(m_newProject, 0, Qt::AlignTop);
    return header;
}

QWidget *ProjectsView::buildChart()
{
    // Many projects make a tall chart; it scrolls within its share of the board so the
    // columns below keep their room.
    auto *slot = new QScrollArea(this);
    slot->setFrameShape(QFrame::NoFrame);
    slot->setWidgetResizable(true);
    slot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    slot->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    slot->setFocusPolicy(Qt::NoFocus);
    slot->viewport()->setAutoFillBackground(false);
    // A plain copy of the pointer, so the callback does not need to capture the view.
    BoardSheetOpener *sheets = m_sheets;
    m_chart = new ProjectComparisonChart(boardAppColor, [sheets](const QString &id) { sheets->inspectProject(id); },
                                         m_logs);
    // A layout derived on a worker arrives after the rows: the slot fits it then.
    connect(m_chart, &ProjectComparisonChart::laidOut, this, &ProjectsView::fitChart);
    // The scale and the legend stay in sight under the bars, whatever scrolls.
    m_chartFooter = m_chart->takeFooter();
    m_chartFooter->setParent(this);
    slot->setWidget(m_chart);
    m_chart->setAutoFillBackground(false);
    return slot;
}

// Runs after new rows, after a finished chart layout and on each resize, since the chart's wanted
// height and the view's height both count.
void ProjectsView::fitChart()
{
    // At a view height of 900 the cap is 270; at 300 the share would be 90, so 120 applies. A
    // chart that wants less than the cap gets just what it wants, and a taller one scrolls.
    const int cap = std::max(kChartMinCap, int(height() * kChartShare));
    m_chartSlot->setFixedHeight(std::min(m_chart->sizeHint().height(), cap));
    m_chartFooter->setFixedHeight(m_chartFooter->sizeHint().height());
}

QWidget *ProjectsView::buildDisclosure()
{
    m_disclosure = new QWidget(this);
    auto *stack = new QVBoxLayout(m_disclosure);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    m_timelineToggle = new TextButton(ProjectsTexts::timelineToggle(false), m_disclosure);
    m_timelineToggle->setTextFont(BrandFont::small());
    m_timelineToggle->setInk(Ink::of(BrandColor::muted()));
    m_timelineToggle->setSymbol(u"chevron.right"_s);
    m_timelineToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_timelineToggle, &QAbstractButton::clicked, this, [this] { setTimelineOpen(!m_timelineOpen); });
    stack->addWidget(m_timelineToggle);

    m_timelineSlot = new QWidget(m_disclosure);
    m_timelineSlot->setAccessibleName(u"Project timeline"_s);
    auto *slot = new QVBoxLayout(m_timelineSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    // Closed means both a maximum height of 0 and hidden. Hiding also takes the slot out of the
    // tab order and spares the layout gap above it.
    m_timelineSlot->setMaximumHeight(0);
    m_timelineSlot->hide();
    stack->addWidget(m_timelineSlot);
    // Animating the maximum height lets the page layout move the parts below along with the slot.
    m_timelineAnimation = new QPropertyAnimation(m_timelineSlot, "maximumHeight", this);
    m_timelineAnimation->setDuration(kTimelineAnimationMs);
    m_timelineAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_timelineAnimation, &QAbstractAnimation::finished, this, [this] {
        // The slot stays visible while it closes and is hidden at the end. The check leaves it
        // alone when the animation that finished was an opening.
        if (!m_timelineOpen)
            m_timelineSlot->hide();
    });
    return m_disclosure;
}

// Before the strip exists its greatest height stands in as the target; followTimelineHeight()
// corrects it when the strip reports its own.
int ProjectsView::timelineOpenHeight() const
{
    const ProjectTimelineStrip *strip = m_timelineHost->strip();
    return strip ? strip->sizeHint().height() : timelineMaxHeight();
}

void ProjectsView::applyLayout()
{
    const bool narrow = width() < kNarrowBelow;
    // Resizes within the same arrangement stop here. The count is 0 on the first call, which must
    // go on even if the mode equals the starting value.
    if (narrow == m_narrow && m_columns->count() > 0)
        return;
    m_narrow = narrow;
    // Both columns are taken out and added again because their order differs: cards then inbox
    // when wide, inbox then cards when narrow.
    m_columns->removeWidget(m_inboxColumn);
    m_columns->removeWidget(m_projectsScroll);
    if (narrow) {
        m_columns->setDirection(QBoxLayout::TopToBottom);
        // The wide arrangement fixed both the least and the greatest width, so both are released
        // before the inbox may span the page.
        m_inboxColumn->setMinimumWidth(0);
        m_inboxColumn->setMaximumWidth(QWIDGETSIZE_MAX);
        m_inboxColumn->setMaximumHeight(kNarrowInboxHeight);
        m_columns->addWidget(m_inboxColumn, 0);
        m_columns->addWidget(m_projectsScroll, 1);
    } else {
        m_columns->setDirection(QBoxLayout::LeftToRight);
        m_inboxColumn->setFixedWidth(kInboxWidth);
        // Lifts the height cap left by the narrow arrangement.
        m_inboxColumn->setMaximumHeight(QWIDGETSIZE_MAX);
        m_columns->addWidget(m_projectsScroll, 1);
        m_columns->addWidget(m_inboxColumn, 0);
    }
    // Focus should follow what is seen, and the columns have just changed places.
    arrangeTabs();
}

void ProjectsView::arrangeTabs()
{
    BoardTabOrder::arrange({m_timelineToggle, m_timelineSlot}, *m_cards, m_inboxColumn, m_narrow);
}

void ProjectsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The arrangement is settled first, then the two heights that depend on the new size.
    applyLayout();
    followTimelineHeight();
    fitChart();
}

void ProjectsView::followTimelineHeight()
{
    // The strip's rows are derived and laid out after the click that opened it: an
    // opening under way heads for the height the strip wants now, an open one takes it.
    if (!m_timelineOpen)
        return;
    const int height = timelineOpenHeight();
    // A running animation would overwrite a height set directly, so its end is moved instead.
    // Otherwise the height is set at once, and only if it differs.
    if (m_timelineAnimation->state() == QAbstractAnimation::Running)
        m_timelineAnimation->setEndValue(height);
    else if (m_timelineSlot->maximumHeight() != height)
        m_timelineSlot->setMaximumHeight(height);
}

void ProjectsView::onChanged()
{
    const BoardSnapshotModel &model = m_board->data();
    // Without projects the chart, its footer and the timeline are hidden, and the chart gets no
    // new rows.
    const bool hasProjects = !model.snapshot().projects.isEmpty();
    // The lists are filled before the board is revealed: what is made while the gate
    // still hides it (or before the screen is first shown) is laid out and painted once,
    // with the rest of the board, instead of card by card.
    m_cards->rebuild();
    m_inbox->rebuild();
    m_inboxColumn->setCount(model.inboxShown().size());
    m_chartSlot->setVisible(hasProjects);
    m_chartFooter->setVisible(hasProjects);
    m_disclosure->setVisible(hasProjects);
    if (hasProjects)
        showChartRows();
    // Measures the first card, so it must come after the cards are rebuilt.
    keepColumnsUseful();
    m_gate->setReady(model.loaded());
}

void ProjectsView::showChartRows()
{
    // Out of sight the chart takes its rows at once. In sight, its bars follow in the
    // next turn: the inbox and the first cards come first, and no one turn holds the UI
    // thread for all of it.
    const auto take = [this] {
        // The rows are read when this runs, not when it is scheduled, so a delayed call shows the
        // latest data.
        m_chart->setRows(m_board->data().comparisonRows());
        fitChart();
    };
    if (!m_chart->isVisible()) {
        take();
        return;
    }
    // Several changes before the timer fires share one update: the first sets the flag and starts
    // the timer, the next ones find it set and return.
    if (std::exchange(m_chartDue, true))
        return;
    // With this view as its context, the timer's call is dropped if the view is destroyed first.
    QTimer::singleShot(1, this, [this, take] {
        // Cleared before the rows are taken, so a change that comes in meanwhile can schedule
        // another update.
        m_chartDue = false;
        take();
    });
}

void ProjectsView::keepColumnsUseful()
{
    // Never squeezed below a useful size: the inbox keeps its header and three chips,
    // the cards one whole card; past that the board scrolls.
    m_projectsScroll->setMinimumHeight(m_cards->firstCardHeight());
}

// The filter refills the inbox and its count; the cards and the chart are not rebuilt here.
void ProjectsView::onFilterChanged()
{
    const bool hide = m_board->data().hideBilled();
    m_billed->setText(ProjectsTexts::billedToggle(hide));
    m_billed->setSymbol(ProjectsTexts::billedToggleSymbol(hide));
    m_inbox->rebuild();
    m_inboxColumn->setCount(m_board->data().inboxShown().size());
}

void ProjectsView::setTimelineOpen(bool open)
{
    // Set before the host is told, because followTimelineHeight() ignores height changes while
    // this is false.
    m_timelineOpen = open;
    // Comes before the target height is read below, so a strip that exists by then gives its own
    // height rather than the limit.
    m_timelineHost->setOpen(open);
    m_timelineToggle->setText(ProjectsTexts::timelineToggle(open));
    m_timelineToggle->setSymbol(open ? u"chevron.down"_s : u"chevron.right"_s);
    m_timelineAnimation->stop();
    // Starts from the height now on screen, so a click halfway through turns the movement round
    // without a jump: closing at 90, it opens again from 90. A hidden widget keeps its old height,
    // hence the explicit 0.
    m_timelineAnimation->setStartValue(m_timelineSlot->isVisible() ? m_timelineSlot->height() : 0);
    m_timelineAnimation->setEndValue(open ? timelineOpenHeight() : 0);
    // Shown before the start so that the opening can be seen; closing leaves the hiding to the
    // finished handler.
    if (open)
        m_timelineSlot->show();
    m_timelineAnimation->start();
}

QString ProjectsView::projectsNotice() const
{
    return m_cards->notice();
}

void ProjectsView::onToastChanged()
{
    if (const auto &toast = m_board->edits().toast()) {
        // A toast without a project keeps the earlier id, and so does withdrawing one, so the
        // toast's focus home still has a card to look up.
        if (!toast->projectId.isEmpty())
            m_toastProject = toast->projectId;
        m_toast->present(toast->text, toast->undoable);
    }
    else
        m_toast->withdraw();
}
