/*
 * Shows the clients as rows, or an empty state, and opens the sheets that create, edit and delete
 * them. The rows mirror m_data: its changed signal runs showRows(), which throws the old row
 * widgets away and builds new ones. Since that destroys the focused button, the focus has to be
 * carried across. Changes made from this page go through refreshFocusing(), which leaves a request
 * in m_focusAfter for placeFocus() to use; on other rebuilds KeptFocus hands the focus back.
 */
#include "clients/SettingsClientsTab.h"

#include "clients/ClientRowWidget.h"
#include "clients/ClientsTabTexts.h"
#include "clients/EditClientSheet.h"
#include "clients/NewClientSheet.h"
#include "data/ClientsStore.h"
#include "kit/BorderlessButton.h"
#include "kit/BrandAlert.h"
#include "kit/BrandDivider.h"
#include "kit/BrandLabel.h"
#include "kit/DataChangeFollower.h"
#include "kit/FailureLine.h"
#include "kit/FocusPlace.h"
#include "kit/KeptFocus.h"
#include "kit/SheetButton.h"
#include "kit/SheetPresenter.h"
#include "kit/SymbolGlyph.h"
#include "kit/ScrollingColumn.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

SettingsClientsTab::SettingsClientsTab(DataChangeBus &changes, QWidget *parent) : QWidget(parent)
{
    setAccessibleName(ClientsTabTexts::title());
    m_sheets = new SheetPresenter(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header comes before the first showRows(), which already uses the notice line and the New
    // client button made there.
    column->addWidget(buildHeader());
    column->addWidget(new BrandDivider(Qt::Horizontal, this));

    m_stack = new QStackedWidget(this);
    // The empty state has to be page 0 and the list page 1: showRows() and showsEmptyState() go by
    // these indexes.
    m_stack->addWidget(buildEmptyState());

    auto *content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(16, 16, 16, 16);
    m_list->setSpacing(6);
    // This stretch stays the last item and pushes the rows to the top; showRows() inserts in front
    // of it.
    m_list->addStretch(1);
    m_stack->addWidget(ScrollingColumn::create(m_stack, content));
    column->addWidget(m_stack, 1);

    connect(&m_data, &ClientsListData::changed, this, &SettingsClientsTab::showRows);
    // The first fill is called directly, since the connection above reacts to later changes alone.
    showRows();
    new DataChangeFollower(changes, this, [this] { m_data.refresh(); });
}

QWidget *SettingsClientsTab::buildHeader()
{
    auto *header = new QWidget(this);
    auto *outer = new QVBoxLayout(header);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(8);
    auto *row = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new BrandLabel(ClientsTabTexts::title(), BrandFont::h2(), BrandColor::text(), header));
    auto *subtitle = new BrandLabel(ClientsTabTexts::subtitle(), BrandFont::small(), BrandColor::muted(), header);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    m_newClient = new SheetButton(ClientsTabTexts::newClient(), SheetButton::Kind::Plain, header);
    m_newClient->setSymbol(QStringLiteral("plus"));
    m_newClient->setAccessibleName(ClientsTabTexts::newClient());
    connect(m_newClient, &QAbstractButton::clicked, this, &SettingsClientsTab::presentNewClient);
    row->addWidget(m_newClient, 0, Qt::AlignTop);
    outer->addLayout(row);
    // Above the list, whose empty state stays underneath: a list that can't be read
    // must not pass for one without clients.
    m_notice = new FailureLine(header);
    outer->addWidget(m_notice);
    // Separate from the notice: this line carries the outcome of a deletion, the notice the state
    // of the list itself. remove() fills it and showRows() leaves it alone.
    m_error = new BrandLabel(QString(), BrandFont::small(), BrandLabel::steady(BrandColor::red()), header);
    m_error->setWordWrap(true);
    m_error->hide();
    outer->addWidget(m_error);
    return header;
}

QWidget *SettingsClientsTab::buildEmptyState()
{
    auto *empty = new QWidget(m_stack);
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addStretch(1);
    column->addWidget(new SymbolGlyph(QStringLiteral("person.crop.circle.badge.plus"), 26, BrandColor::hint(), empty),
                      0, Qt::AlignHCenter);
    auto *title = new BrandLabel(ClientsTabTexts::emptyTitle(), BrandFont::bodyBold(), BrandColor::text(), empty);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto *detail = new BrandLabel(ClientsTabTexts::emptyDetail(), BrandFont::small(), BrandColor::muted(), empty);
    detail->setAlignment(Qt::AlignHCenter);
    detail->setWordWrap(true);
    detail->setFixedWidth(300);
    // Centred by stretches, not by alignment: an aligned item gets the height of its
    // lines at the full width, which cuts off the second line.
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(detail);
    centred->addStretch(1);
    column->addLayout(centred);
    column->addStretch(1);
    return empty;
}

void SettingsClientsTab::showRows()
{
    // A few hundred clients at most: one widget per row is cheap enough. A list that
    // another window changed hands the keyboard to the same button of the same client.
    QStringList keys;
    // Has to be taken while the old buttons still exist, because the next step deletes them.
    const KeptFocus focus(rowButtons(&keys), keys);
    qDeleteAll(m_rowWidgets);
    m_rowWidgets.clear();
    for (const ClientsListData::Row &row : m_data.rows()) {
        auto *widget = new ClientRowWidget(row, m_list->parentWidget());
        connect(widget, &ClientRowWidget::editRequested, this, &SettingsClientsTab::presentEdit);
        connect(widget, &ClientRowWidget::deleteRequested, this, &SettingsClientsTab::presentDelete);
        // The last place belongs to the stretch. With the stretch alone the count is 1 and the
        // first row goes in at 0, the second at 1, so the rows keep the order of the data.
        m_list->insertWidget(m_list->count() - 1, widget);
        m_rowWidgets << widget;
    }
    m_stack->setCurrentIndex(m_rowWidgets.isEmpty() ? 0 : 1);
    // A pending request wins over the remembered button, because after a rename or a deletion the
    // old key may match no row.
    if (m_focusAfter)
        placeFocus();
    else
        focus.handBack(rowButtons(&keys), keys, m_newClient);
    if (m_data.notice().isEmpty())
        m_notice->hide();
    else
        m_notice->showMessage(m_data.notice());
}

void SettingsClientsTab::refreshFocusing(const QString &name, qsizetype index)
{
    // Set before the refresh, since showRows() runs inside it when the rows changed and reads the
    // request there. A request left over afterwards would pull the focus away at some later,
    // unrelated rebuild.
    m_focusAfter = FocusAfter{name, index};
    m_data.refresh();
    m_focusAfter.reset(); // rows unchanged: the focus stays where it is
}

QList<QWidget *> SettingsClientsTab::rowButtons(QStringList *keys) const
{
    QList<QWidget *> buttons;
    // Callers pass the same list twice, before and after a rebuild, so the old keys have to go
    // first.
    keys->clear();
    for (ClientRowWidget *row : m_rowWidgets) {
        // Buttons and keys are parallel lists, two entries per row in the same order. The prefix
        // keeps a client's Edit and delete buttons apart.
        buttons << row->editButton() << row->deleteButton();
        *keys << u"edit:"_s + row->row().name << u"delete:"_s + row->row().name;
    }
    return buttons;
}

qsizetype SettingsClientsTab::rowIndex(const QString &name) const
{
    for (qsizetype i = 0; i < m_rowWidgets.size(); ++i)
        if (m_rowWidgets.at(i)->row().name == name)
            return i;
    // An unknown name gives the first row. That is harmless as the index is a fallback, used when
    // no row has the wanted name.
    return 0;
}

void SettingsClientsTab::placeFocus()
{
    if (!m_focusAfter)
        return;
    // Takes the request and clears it in one step, so it serves a single rebuild.
    const FocusAfter after = *std::exchange(m_focusAfter, std::nullopt);
    ClientRowWidget *target = nullptr;
    for (ClientRowWidget *row : std::as_const(m_rowWidgets))
        if (row->row().name == after.name)
            target = row;
    // After deleting the third of three clients the index is 2 and two rows remain, so it is
    // clamped to 1, the new last row. The check for rows comes first because std::clamp needs a
    // lower bound no greater than the upper one.
    if (!target && !m_rowWidgets.isEmpty())
        target = m_rowWidgets.at(std::clamp<qsizetype>(after.index, 0, m_rowWidgets.size() - 1));
    // The rows are laid out in this turn; scrolling to one needs its place.
    QPointer<QWidget> focus = target ? static_cast<QWidget *>(target->editButton()) : m_newClient;
    focus->setFocus(Qt::OtherFocusReason);
    // Queued until control returns to the event loop. Another rebuild may delete the button before
    // then; the QPointer becomes null instead of dangling.
    QTimer::singleShot(0, this, [focus] { FocusPlace::give(focus); });
}

void SettingsClientsTab::presentNewClient()
{
    // The sheet keeps its own copy of the names, so a client added elsewhere while it is open does
    // not show up in its duplicate check.
    auto *sheet = new NewClientSheet(
        m_data.names(),
        [this](const QString &name) {
            refreshFocusing(name, 0);
        },
        window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // A sheet that was not presented is never closed, so WA_DeleteOnClose would not free it.
    if (!m_sheets->present(sheet))
        delete sheet;
}

void SettingsClientsTab::presentEdit(const QString &name)
{
    auto *sheet = new EditClientSheet(
        name, m_data.namesOtherThan(name),
        // The focus goes to the client under the name it now has: by the old one it
        // would land on whichever client took the old name's place in the list.
        [this, name](const QString &storedName) { refreshFocusing(storedName, rowIndex(name)); },
        window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    if (!m_sheets->present(sheet))
        delete sheet;
}

void SettingsClientsTab::presentDelete(const QString &name)
{
    auto *alert = new BrandAlert(ClientsTabTexts::deleteTitle(), ClientsTabTexts::deleteMessage(name), window());
    QPushButton *cancel = alert->addButton(QStringLiteral("Cancel"), BrandAlert::Role::Cancel);
    QPushButton *confirm = alert->addButton(QStringLiteral("Delete"), BrandAlert::Role::Destructive);
    // Cancel is the default button, so pressing Return does not delete the client.
    alert->setDefaultButton(cancel);
    connect(confirm, &QPushButton::clicked, this, [this, name] { remove(name); });
    if (!m_sheets->present(alert))
        delete alert;
}

void SettingsClientsTab::remove(const QString &name)
{
    const ClientsStore::DeleteResult result = ClientsStore::deleteClient(name);
    const QString message = ClientsStore::message(result);
    m_error->setFullText(message);
    // An empty message hides the line, so a deletion without one also removes the text of an
    // earlier failure.
    m_error->setVisible(!message.isEmpty());
    // The arguments are evaluated before the refresh, so the index is the row's old place. After a
    // removal the empty name lets that index choose the neighbour; after a failure the name keeps
    // the focus on the same client.
    refreshFocusing(result == ClientsStore::DeleteResult::removed ? QString() : name, rowIndex(name));
}

bool SettingsClientsTab::showsEmptyState() const
{
    return m_stack->currentIndex() == 0;
}

QString SettingsClientsTab::noticeText() const
{
    return m_notice->message();
}

QString SettingsClientsTab::errorText() const
{
    // Asks whether the line itself is shown within the tab, so the answer holds even while the tab
    // or its window is hidden.
    return m_error->isVisibleTo(this) ? m_error->fullText() : QString();
}

void SettingsClientsTab::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), BrandColor::bg().in(this));
}
