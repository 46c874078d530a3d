/*
 * Lays out the tab and ties it to ArchiveData, which holds the search, the visible groups and the
 * selection. User input is written to that object, and its signals come back to showRows or
 * showSelection, which refill the widgets from it. Row menus lead to restoring, clearing or
 * deleting a session, and each outcome ends in report, which shows or hides the failure line.
 * Deleting asks first and then moves the selection to a neighbouring row.
 */
#include "archive/ArchiveView.h"

#include "archive/ArchiveContextMenu.h"
#include "archive/ArchiveListModel.h"
#include "archive/ArchiveLogDetail.h"
#include "archive/ArchiveRowDelegate.h"
#include "archive/ArchiveSearchBar.h"
#include "archive/ArchiveTexts.h"
#include "archive/PipelineLegend.h"
#include "kit/BrandAlert.h"
#include "kit/BrandDivider.h"
#include "kit/BrandLabel.h"
#include "kit/DataChangeFollower.h"
#include "kit/EmptyStateView.h"
#include "kit/FailureLine.h"
#include "kit/FiguresGate.h"
#include "kit/OneLineLabel.h"
#include "kit/RoundedPanel.h"
#include "kit/RowListView.h"
#include "kit/ScreenHeader.h"
#include "kit/TabSwitchBus.h"
#include "models/ArchiveActions.h"
#include "models/LogEdits.h"
#include "models/ArchiveData.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The session list keeps this width; the detail pane takes all the rest.
constexpr int kListWidth = 320;
}

ArchiveView::ArchiveView(ArchiveData &data, DataChangeBus &changes, TabSwitchBus &tabs, QWidget *parent)
    : QWidget(parent), m_data(data), m_tabs(tabs)
{
    m_gate = new FiguresGate(this);
    auto *column = new QVBoxLayout(m_gate->body());
    column->setContentsMargins(ScreenHeader::kInset, ScreenHeader::kInset, ScreenHeader::kInset, 14);
    column->setSpacing(14);
    column->addWidget(new ScreenHeader(ArchiveTexts::title(), ArchiveTexts::subtitle(), this));
    m_search = new ArchiveSearchBar(this);
    column->addWidget(m_search);
    column->addWidget(buildCountLine());
    m_failure = new FailureLine(this);
    column->addWidget(m_failure);
    column->addWidget(new BrandDivider(Qt::Horizontal, this));
    column->addWidget(buildMasterDetail(), 1);

    connect(m_search, &ArchiveSearchBar::edited, this, [this](const QString &text) { m_data.setSearch(text); });
    // All three signals refill everything, since the search, the visible rows and the groups each
    // affect the count, the empty state and the selected row.
    connect(&m_data, &ArchiveData::searchChanged, this, &ArchiveView::showRows);
    connect(&m_data, &ArchiveData::visibleChanged, this, &ArchiveView::showRows);
    connect(&m_data, &ArchiveData::groupsChanged, this, &ArchiveView::showRows);
    connect(&m_data, &ArchiveData::selectionChanged, this, &ArchiveView::showSelection);
    // Fills the widgets from the data as it stands now, without waiting for a first signal.
    showRows();
    // Created last, so a refresh it asks for finds the signals already connected.
    m_follower = new DataChangeFollower(changes, this, [this] { m_data.refresh(); });
}

QWidget *ArchiveView::buildCountLine()
{
    auto *line = new QWidget(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_count = new BrandLabel(QString(), BrandFont::caption(), BrandColor::muted(), line);
    m_matching = new OneLineLabel(QString(), BrandFont::caption(), Ink::of(BrandColor::hint()), line);
    row->addWidget(m_count);
    row->addWidget(m_matching, 1);
    return line;
}

QWidget *ArchiveView::buildMasterDetail()
{
    auto *card = new RoundedPanel(10, this);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *masterPane = new QWidget(card);
    masterPane->setFixedWidth(kListWidth);
    auto *masterColumn = new QVBoxLayout(masterPane);
    masterColumn->setContentsMargins(0, 0, 0, 0);
    masterColumn->setSpacing(0);
    // Holds two pages, the empty state and the list; showRows chooses between them.
    m_master = new QStackedWidget(masterPane);
    m_emptyList = new EmptyStateView(ArchiveTexts::emptyListSymbol(QString()), 28, ArchiveTexts::emptyList(QString()),
                                     BrandFont::caption(), m_master);
    m_master->addWidget(m_emptyList);

    m_rows = new ArchiveListModel(m_data, this);
    m_listHolder = new QWidget(m_master);
    auto *holder = new QVBoxLayout(m_listHolder);
    // No margin on the right, so the list reaches the edge of its pane.
    holder->setContentsMargins(6, 6, 0, 6);
    auto *list = new RowListView(QStringLiteral("Sessions"), m_listHolder);
    list->setModel(m_rows);
    list->setItemDelegate(new ArchiveRowDelegate(list));
    holder->addWidget(list);
    m_list = list;
    m_master->addWidget(m_listHolder);
    masterColumn->addWidget(m_master, 1);
    // Sits below the stack and not in one of its pages, so it stays visible while the list is
    // empty.
    masterColumn->addWidget(new PipelineLegend(
        {PipelineState::billed, PipelineState::partial, PipelineState::dead, PipelineState::live}, masterPane));

    // The detail follows the current row, wherever a click or a key moved it.
    const auto select = [this](const QModelIndex &index) {
        if (index.isValid() && index.row() < m_rows->rowCount())
            m_data.setSelectedKey(m_rows->group(index.row()).name);
    };
    // One handler serves clicks, current row changes and activation. It only stores the name of
    // the group; the detail pane is filled when selectionChanged arrives at showSelection.
    connect(list, &QListView::clicked, this, select);
    connect(list, &RowListView::currentRowChanged, this, select);
    connect(list, &RowListView::rowActivated, this, select);
    list->setRowMenu([this](const QModelIndex &index) { return contextMenuForRow(index.row()); });

    m_detail = new ArchiveLogDetail(card);
    row->addWidget(masterPane);
    row->addWidget(new BrandDivider(Qt::Vertical, card));
    row->addWidget(m_detail, 1);
    return card;
}

// The row has to be one that m_rows currently has, since it is looked up without a check. The
// callbacks connect the menu's entries to this view's own methods.
QMenu *ArchiveView::contextMenuForRow(int row)
{
    ArchiveContextMenu::Callbacks callbacks;
    callbacks.viewInProjects = [this](const ArchiveGroup &) { viewInProjects(); };
    callbacks.restoreToProjects = [this](const ArchiveGroup &g) { restoreToProjects(g); };
    callbacks.clearFromList = [this](const ArchiveGroup &g) { clearFromList(g); };
    callbacks.deleteSession = [this](const ArchiveGroup &g) { askToDelete(g); };
    return ArchiveContextMenu::build(m_rows->group(row), callbacks, this);
}

void ArchiveView::showRows()
{
    const QString search = m_data.search();
    // Does not emit `edited`, so showing the model's search text cannot start another search.
    m_search->setText(search);
    m_count->setFullText(ArchiveTexts::sessionCount(m_data.visibleRows().size()));
    m_matching->setText(ArchiveTexts::matching(search));
    // For the search "foo" without a hit the line reads: 0 sessions · matching "foo". With nothing
    // typed only the count remains.
    m_matching->setVisible(!search.isEmpty());
    const bool empty = m_data.visibleRows().isEmpty();
    if (empty) {
        m_emptyList->setSymbol(ArchiveTexts::emptyListSymbol(search));
        m_emptyList->setText(ArchiveTexts::emptyList(search));
    }
    m_master->setCurrentWidget(empty ? static_cast<QWidget *>(m_emptyList) : m_listHolder);
    // The current row depends on which groups are visible, so it has to be found again after the
    // rows change.
    showSelection();
    // Filled before it shows: the first layout of the screen is then its last.
    m_gate->setReady(m_data.ready());
}

void ArchiveView::showSelection()
{
    m_detail->setGroup(m_data.selected());
    const std::optional<QString> key = m_data.selectedKey();
    // The selection is kept by name, so its row is looked up each time. No key and a key the
    // search hides both give -1.
    m_list->showCurrentRow(key ? m_rows->rowOf(*key) : -1);
}

void ArchiveView::viewInProjects()
{
    m_tabs.send(AppTab::projects);
}

void ArchiveView::restoreToProjects(const ArchiveGroup &group)
{
    ArchiveActions actions(m_data);
    // A message that is empty counts as success: report then hides any earlier failure.
    report(ArchiveActions::failureMessage(actions.restoreToProjects(group), false));
}

void ArchiveView::clearFromList(const ArchiveGroup &group)
{
    ArchiveActions actions(m_data);
    report(ArchiveActions::failureMessage(actions.clearFromList(group), false));
}

void ArchiveView::askToDelete(const ArchiveGroup &group)
{
    if (m_alert)
        return; // one question at a time
    // A copy, because the caller's group may change or go away while the question is open.
    m_deleteTarget = group;
    auto *alert = new BrandAlert(ArchiveActions::deleteTitle(), ArchiveActions::deleteMessage(group), this);
    QPushButton *cancel = alert->addButton(QStringLiteral("Cancel"), BrandAlert::Role::Cancel);
    QPushButton *remove = alert->addButton(QStringLiteral("Delete"), BrandAlert::Role::Destructive);
    // Enter presses the default button, so it cancels and does not delete.
    alert->setDefaultButton(cancel);
    // Captures the group by value, since the click comes long after this method has returned.
    connect(remove, &QPushButton::clicked, this, [this, group] {
        // The keyboard goes on from the row that takes the deleted one's place.
        const std::optional<QString> next = neighbourOf(group.name);
        LogEdits::run<ArchiveActions::Result>(
            this, [group] { return ArchiveActions::deleteFiles(group); },
            [this, name = group.name, next](const ArchiveActions::Result &result) {
                // The data is brought up to date first. The neighbour is selected after that, so
                // it replaces whatever selection afterDelete leaves, and only when there was no
                // failure; otherwise the selection is not touched here.
                ArchiveActions(m_data).afterDelete(result, name);
                const QString failure = ArchiveActions::failureMessage(result, true);
                report(failure);
                if (failure.isEmpty() && next)
                    m_data.setSelectedKey(next);
            });
    });
    // Any way the alert goes away ends the question.
    connect(alert, &QDialog::finished, this, [this] { m_deleteTarget.reset(); });
    m_alert = alert;
    alert->present();
}

std::optional<QString> ArchiveView::neighbourOf(const QString &name) const
{
    // Looks among the groups the search lets through, in the order shown. Of A, B and C, deleting
    // B gives C and deleting C gives B; a single group, or a name not in the list, gives nothing.
    const QList<ArchiveGroup> shown = m_data.visible();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i).name != name)
            continue;
        if (i + 1 < shown.size())
            return shown.at(i + 1).name;
        return i > 0 ? std::optional<QString>(shown.at(i - 1).name) : std::nullopt;
    }
    return std::nullopt;
}

void ArchiveView::report(const QString &failure)
{
    if (failure.isEmpty())
        m_failure->hide();
    else
        m_failure->showMessage(failure);
}

QString ArchiveView::countText() const
{
    // isVisibleTo ignores whether the window itself is on screen, so the answer is right before
    // the view is shown too.
    return m_matching->isVisibleTo(this) ? m_count->fullText() + QLatin1Char(' ') + m_matching->text()
                                         : m_count->fullText();
}

QString ArchiveView::emptyListText() const
{
    // Empty while the list is showing, so a text left over from an earlier empty state is not
    // reported.
    return m_master->currentWidget() == m_emptyList ? m_emptyList->text() : QString();
}

QString ArchiveView::emptyListSymbol() const
{
    return m_master->currentWidget() == m_emptyList ? m_emptyList->symbol() : QString();
}

QString ArchiveView::failure() const { return m_failure->message(); }
