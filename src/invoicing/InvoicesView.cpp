/*
 * Shows the invoices as a filterable list beside a preview of the selected one. InvoicesData owns
 * the rows, filter and selection: clicks and menu actions change it or ask it to refresh, and its
 * signals bring showRows(), showSelection() and showNotice() back to redraw. The widgets therefore
 * follow the data and are not set directly by the handlers. Marking paid or unpaid goes through
 * LogEdits and reports back later, while clearing an invoice runs at once; both end in a refresh.
 */
#include "invoicing/InvoicesView.h"

#include "invoicing/InvoiceContextMenu.h"
#include "kit/RowListView.h"
#include "invoicing/InvoiceFilterPill.h"
#include "invoicing/InvoicePreviewPane.h"
#include "invoicing/InvoiceRowDelegate.h"
#include "invoicing/InvoicesListModel.h"
#include "invoicing/InvoicesTexts.h"
#include "kit/AccessibleRole.h"
#include "kit/BrandDivider.h"
#include "kit/BrandLabel.h"
#include "kit/FailureLine.h"
#include "kit/RadioGroup.h"
#include "kit/DataChangeFollower.h"
#include "kit/Dot.h"
#include "kit/EmptyStateView.h"
#include "kit/RoundedPanel.h"
#include "kit/ScreenHeader.h"
#include "models/InvoiceActions.h"
#include "models/LogEdits.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>

namespace {
// The list column keeps this width; the preview takes all the remaining space.
constexpr int kListWidth = 320;
} // namespace

// The build functions create the widgets that the show functions write to, so they must all run
// before the first showRows().
InvoicesView::InvoicesView(InvoicesData &data, DesktopActions &desktop, DataChangeBus &changes, PdfPreview &pdf,
                           QWidget *parent)
    : QWidget(parent), m_data(data), m_desktop(desktop), m_filterGroup(new RadioGroup(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(ScreenHeader::kInset, ScreenHeader::kInset, ScreenHeader::kInset, 14);
    column->setSpacing(14);
    column->addWidget(new ScreenHeader(InvoicesTexts::title(), InvoicesTexts::subtitle(), this));
    column->addWidget(buildFilterBar());
    column->addWidget(buildCountLine());
    m_notice = new FailureLine(this);
    column->addWidget(m_notice);
    m_error = new BrandLabel(QString(), BrandFont::caption(), BrandLabel::steady(BrandColor::red()), this);
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
    column->addWidget(new BrandDivider(Qt::Horizontal, this));
    column->addWidget(buildMasterDetail(pdf), 1);

    connect(&m_data, &InvoicesData::allChanged, this, &InvoicesView::showRows);
    connect(&m_data, &InvoicesData::filterChanged, this, &InvoicesView::showRows);
    connect(&m_data, &InvoicesData::selectionChanged, this, &InvoicesView::showSelection);
    connect(&m_data, &InvoicesData::unreadableChanged, this, &InvoicesView::showNotice);
    // The signals report only later changes, so what the data already holds is drawn once by hand.
    // showRows() ends in showSelection(), which needs no call of its own.
    showRows();
    showNotice();

    m_follower = new DataChangeFollower(changes, this, [this] { m_data.refresh(); });
    // Installed after the follower so that it runs first: a screen shown again
    // starts over at "All" before its refresh picks the newest invoice.
    installEventFilter(this);
}

// Builds one pill per filter. m_pills, the radio group and InvoicesData::filters() must keep the
// same order, because a position in one is used as an index into the others, here and in
// showRows().
QWidget *InvoicesView::buildFilterBar()
{
    auto *bar = new QWidget(this);
    AccessibleRole::set(bar, QAccessible::Grouping);
    bar->setAccessibleName(InvoicesTexts::filterGroup());
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (InvoicesData::Filter filter : InvoicesData::filters()) {
        auto *pill = new InvoiceFilterPill(InvoicesData::rawValue(filter), bar);
        m_pills << pill;
        m_filterGroup->add(pill);
        row->addWidget(pill);
    }
    connect(m_filterGroup, &RadioGroup::picked, this,
            [this](int index) { chooseFilter(InvoicesData::filters().at(index)); });
    row->addStretch(1);
    return bar;
}

// The separator, dot and overdue count share one holder widget, so that showRows() can hide or
// show them together and leave the invoice count alone.
QWidget *InvoicesView::buildCountLine()
{
    auto *line = new QWidget(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_count = new BrandLabel(QString(), BrandFont::caption(), BrandColor::muted(), line);
    row->addWidget(m_count);
    m_overdue = new QWidget(line);
    auto *overdue = new QHBoxLayout(m_overdue);
    overdue->setContentsMargins(0, 0, 0, 0);
    overdue->setSpacing(8);
    overdue->addWidget(new BrandLabel(QStringLiteral("·"), BrandFont::body(), BrandColor::hint(), m_overdue));
    auto *redDot = new Dot(6, [](const QWidget *) { return BrandColor::red(); }, m_overdue);
    overdue->addWidget(redDot);
    overdue->addSpacing(-4); // dot and count sit closer together
    m_overdueCount = new BrandLabel(QString(), BrandFont::caption(), BrandLabel::steady(BrandColor::red()), m_overdue);
    overdue->addWidget(m_overdueCount);
    row->addWidget(m_overdue);
    row->addStretch(1);
    return line;
}

// Puts a two-page stack on the left and the preview on the right. Page 0 is the empty message and
// page 1 the list; showRows() and emptyText() rely on that order.
QWidget *InvoicesView::buildMasterDetail(PdfPreview &pdf)
{
    auto *card = new RoundedPanel(10, this);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_master = new QStackedWidget(card);
    m_master->setFixedWidth(kListWidth);
    m_emptyMaster = new EmptyStateView(QStringLiteral("tray"), 28, QString(), BrandFont::caption(), m_master);
    m_master->addWidget(m_emptyMaster);

    auto *listHolder = new QWidget(m_master);
    auto *holderLayout = new QVBoxLayout(listHolder);
    holderLayout->setContentsMargins(6, 6, 0, 6);
    m_rows = new InvoicesListModel(this);
    auto *list = new RowListView(QStringLiteral("Invoices"), listHolder);
    list->setUniformItemSizes(false);
    list->setItemDelegate(new InvoiceRowDelegate(list));
    // Must come before the selection model is used below, because setting a model gives the view a
    // new selection model, and a connection to the earlier one would stay silent.
    list->setModel(m_rows);
    list->setResizeMode(QListView::Adjust);
    list->setRowMenu([this](const QModelIndex &index) { return contextMenuForRow(index.row()); });
    m_list = list;
    holderLayout->addWidget(m_list);
    m_master->addWidget(listHolder);

    // Three routes lead to the same slot: a click, a change of current row, as by the arrow keys,
    // and activation. The click is needed on its own because clicking the row that is already
    // current changes no current row.
    connect(m_list, &QListView::clicked, this, &InvoicesView::selectRow);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { selectRow(current); });
    connect(list, &RowListView::rowActivated, this, &InvoicesView::selectRow);

    m_preview = new InvoicePreviewPane(pdf, card);
    row->addWidget(m_master);
    row->addWidget(new BrandDivider(Qt::Vertical, card));
    row->addWidget(m_preview, 1);
    return card;
}

// Redraws pills, counts, list and empty message from the data. It runs for a changed filter as
// well as for changed invoices, so it relies on nothing about what changed.
void InvoicesView::showRows()
{
    for (int i = 0; i < m_pills.size(); ++i) {
        const InvoicesData::Filter filter = InvoicesData::filters().at(i);
        m_pills.at(i)->setCount(m_data.count(filter));
        if (filter == m_data.filter())
            m_filterGroup->setCurrent(i);
    }
    const QList<InvoiceRow> visible = m_data.visibleRows();
    m_count->setFullText(InvoicesTexts::invoiceCount(visible.size()));
    const int overdue = m_data.overdueCount();
    // The overdue part appears only under All and Unpaid, and only from 1 upwards. With 12
    // invoices, 3 of them overdue, All reads "12 invoices · 3 overdue"; under Paid the line holds
    // just the count of paid invoices.
    const bool overduePart = overdue >= 1
        && (m_data.filter() == InvoicesData::Filter::all || m_data.filter() == InvoicesData::Filter::unpaid);
    m_overdueCount->setFullText(InvoicesTexts::overdueCount(overdue));
    m_overdue->setVisible(overduePart);

    // The rows go in before showSelection(), which looks up the selected key among them.
    m_rows->setRows(visible);
    m_emptyMaster->setText(InvoicesTexts::emptyList(m_data.filter()));
    m_master->setCurrentIndex(visible.isEmpty() ? 0 : 1);
    showSelection();
}

// Carries the data's selection to the row highlight, the list's current row and the preview. With
// no key selected, the highlight goes and the current row is left where it is.
void InvoicesView::showSelection()
{
    m_rows->setSelectedKey(m_data.selectedKey());
    if (m_data.selectedKey()) {
        const QModelIndex current = m_list->currentIndex();
        // Compares keys, not positions, because rows can share a key. If rows 2 and 5 do and the
        // user is on row 5, the keys match and the current row stays; a plain lookup would jump to
        // row 2, the first match.
        if (!current.isValid() || current.data(InvoicesListModel::KeyRole).toString() != *m_data.selectedKey()) {
            const int row = m_rows->rowOfKey(*m_data.selectedKey());
            // The selected invoice may not be among the visible rows; then the lookup gives -1 and
            // the list doesn't move.
            if (row >= 0) {
                // NoUpdate moves the current row without touching the view's own selection, since
                // the highlight comes from SelectedRole. The move calls selectRow(), which just
                // passes back the key the data already has.
                m_list->selectionModel()->setCurrentIndex(m_rows->index(row), QItemSelectionModel::NoUpdate);
                m_list->scrollTo(m_rows->index(row));
            }
        }
    }
    m_preview->setRow(m_data.selectedRow());
}

// An invalid index, as when the list has no current row, leaves the selection alone instead of
// clearing it.
void InvoicesView::selectRow(const QModelIndex &index)
{
    if (index.isValid())
        m_data.setSelectedKey(index.data(InvoicesListModel::KeyRole).toString());
}

// The filter is set first, so that the refresh already works under the new one.
void InvoicesView::chooseFilter(InvoicesData::Filter filter)
{
    m_data.setFilter(filter);
    m_data.refresh();
}

// The row must exist in the model, as it is read without a check. The record is copied, and each
// callback holds its own copy: the list may be refilled while the menu is open, and a row number
// could then mean another invoice.
QMenu *InvoicesView::contextMenuForRow(int row)
{
    const InvoiceRecord record = m_rows->row(row).record;
    const InvoiceContextMenu::Callbacks callbacks{[this, record] { markPaid(record); },
                                                  [this, record] { markUnpaid(record); },
                                                  [this, record] { clearFromList(record); }};
    return InvoiceContextMenu::build(InvoiceRow::looked(record), m_desktop, callbacks, this);
}

void InvoicesView::markPaid(const InvoiceRecord &record)
{
    // The action carries its own copy of the record, so it doesn't depend on the menu or the row
    // it came from.
    mark([record] { return InvoiceActions::markPaid(record); });
}

void InvoicesView::markUnpaid(const InvoiceRecord &record)
{
    mark([record] { return InvoiceActions::markUnpaid(record); });
}

void InvoicesView::mark(std::function<InvoiceActions::Result()> action)
{
    // The log's rows are flagged on its worker; the list follows when they are.
    LogEdits::run<InvoiceActions::Result>(this, std::move(action), [this](const InvoiceActions::Result &result) {
        // On success the text is empty, which also clears the message of an earlier failure. The
        // refresh follows in either case.
        showError(InvoicesTexts::actionFailure(result, InvoicesTexts::updateFailed()));
        m_data.refresh();
    });
}

void InvoicesView::clearFromList(const InvoiceRecord &record)
{
    const QString key = record.compoundKey();
    showError(InvoicesTexts::actionFailure(InvoiceActions::clearFromList(record), InvoicesTexts::clearFailed()));
    // An empty optional never equals a key, so nothing happens when no invoice or a different one
    // is selected. The selection is dropped before the refresh, so that the refresh doesn't start
    // from the cleared invoice.
    if (m_data.selectedKey() == key)
        m_data.setSelectedKey(std::nullopt);
    m_data.refresh();
}

// Empty text hides the label altogether, so it takes no space in the column while there is nothing
// to say.
void InvoicesView::showError(const QString &text)
{
    m_error->setFullText(text);
    m_error->setVisible(!text.isEmpty());
}

void InvoicesView::showNotice()
{
    // Each unreadable file gets its own line, joined into one message. An empty list clears the
    // notice, so it disappears once the files can be read again.
    QStringList lines;
    for (const QString &file : m_data.unreadableFiles())
        lines << InvoicesTexts::unreadableNotice(file);
    if (lines.isEmpty())
        m_notice->clear();
    else
        m_notice->showMessage(lines.join(QLatin1Char('\n')));
}

// Gives the line as the user reads it, with the overdue part only when it is shown. Visibility is
// asked relative to this view, so the answer holds even while the whole screen is hidden.
QString InvoicesView::countLine() const
{
    if (!m_overdue->isVisibleTo(this))
        return m_count->fullText();
    return m_count->fullText() + QStringLiteral(" · ") + m_overdueCount->fullText();
}

QString InvoicesView::emptyText() const
{
    // The message widget keeps its text while the list is up, so the page decides whether that
    // text counts.
    return m_master->currentIndex() == 0 ? m_emptyMaster->text() : QString();
}

QString InvoicesView::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->fullText() : QString();
}

QString InvoicesView::noticeText() const
{
    return m_notice->message();
}

bool InvoicesView::eventFilter(QObject *watched, QEvent *event)
{
    // A spontaneous show comes from the window system, for instance when a minimised window
    // returns, and must leave the user's filter and selection alone. Only a show from within the
    // program, such as a switch back to this screen, starts over.
    if (watched == this && event->type() == QEvent::Show && !event->spontaneous()) {
        m_data.setFilter(InvoicesData::Filter::all);
        m_data.setSelectedKey(std::nullopt);
    }
    // The event is passed on, not swallowed, so the other filters and the widget itself still get
    // it.
    return QWidget::eventFilter(watched, event);
}

void InvoicesView::paintEvent(QPaintEvent *)
{
    // The colour is looked up for this widget at each paint, so nothing has to be stored or
    // updated when it changes.
    QPainter(this).fillRect(rect(), BrandColor::bg().in(this));
}
