/*
 * Turns a panel model into a column of clickable rows and turns clicks into signals. setModel()
 * compares, stores and then calls rebuild(), which retires the old container, makes a new one and
 * lets the add functions append to it from top to bottom. Those functions share m_rows as parent
 * and m_layout as the place to append, so both must point at the new container before the first of
 * them runs. No click changes what is drawn here: the picture changes when a later setModel()
 * brings a different model.
 */
#include "tray/MenuBarPanelContent.h"

#include "kit/Hairline.h"
#include "kit/MissingAddress.h"
#include "kit/OneLineLabel.h"
#include "kit/ToolTipText.h"
#include "tray/DevelopmentFund.h"
#include "tray/MenuBarPanelRow.h"
#include "kit/ArrowStops.h"
#include "kit/KeptFocus.h"
#include "tray/MenuBarPanelStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using MenuBarPanelStyle::Role;
using PauseRow = MenuBarPanelModel::PauseRow;

namespace {

// The margin on each side of the column: with a panel width of 260 the rows get 260 - 2 * 12 = 236
// pixels.
constexpr int kInset = 12;


// Pairs with pauseRowTitle(): a new PauseRow value needs a case in both. None gives an empty name,
// though addPauseRow() returns before asking for it.
QString pauseRowSymbol(PauseRow row)
{
    switch (row) {
    case PauseRow::BackToWork: return QStringLiteral("arrowshape.turn.up.left.circle");
    case PauseRow::Resume: return QStringLiteral("play.circle");
    case PauseRow::Pause: return QStringLiteral("pause.circle");
    case PauseRow::None: break;
    }
    return {};
}

// Wraps a child in a box that exists only to give it margins. The child moves into the box and the
// box belongs to parent, so a caller may create the child without a parent. The left margin of 8
// used below lines captions up with the row symbols, which also start 8 pixels in.
QWidget *inset(QWidget *child, int left, int top, int right, int bottom, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(left, top, right, bottom);
    layout->setSpacing(0);
    child->setParent(box);
    layout->addWidget(child);
    return box;
}

} // namespace

// The outer layout must exist before rebuild(), which adds the container through layout().
// Building once from the default model means m_rows is set from here on, and that a default model
// passed to setModel() already matches what is drawn.
MenuBarPanelContent::MenuBarPanelContent(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(kPanelWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The widget takes its size from the layout's size hint, so its height follows the rows as
    // they come and go. The width stays at 260 because rebuild() fixes the container to the same
    // width.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    rebuild();
}

QString MenuBarPanelContent::pauseRowTitle(PauseRow row)
{
    switch (row) {
    case PauseRow::BackToWork: return QStringLiteral("Get back to work");
    case PauseRow::Resume: return QStringLiteral("Resume tracking");
    case PauseRow::Pause: return QStringLiteral("Pause tracking");
    case PauseRow::None: break;
    }
    return {};
}

void MenuBarPanelContent::setModel(const MenuBarPanelModel &model)
{
    // An equal model leaves the existing rows, with their hover and focus, untouched. Any
    // difference, even one changed digit in a duration, remakes all of them.
    if (model == m_model)
        return;
    // Stored before rebuilding because the add functions read m_model, not the argument.
    m_model = model;
    rebuild();
}

void MenuBarPanelContent::rebuild()
{
    // A click handler may be running inside one of the old rows: retire them later,
    // hidden but still parented, so they never surface as a window of their own.
    // The keyboard keeps its place when the rows are made again.
    const KeptFocus focus(m_rows ? m_rows->findChildren<MenuBarPanelRow *>() : QList<MenuBarPanelRow *>());
    // Null only on the first call, from the constructor. The focus record above has to be taken
    // before hide(), since Qt moves the focus away from a widget that gets hidden.
    if (m_rows) {
        m_rows->hide();
        layout()->removeWidget(m_rows);
        // The old container remains a child of this widget until the event loop deletes it; the
        // name tells it apart from the live one.
        m_rows->setObjectName(QStringLiteral("retiredRows"));
        m_rows->deleteLater();
    }
    m_rows = new QWidget(this);
    m_rows->setFixedWidth(kPanelWidth);
    m_layout = new QVBoxLayout(m_rows);
    m_layout->setContentsMargins(kInset, kInset, kInset, kInset);
    m_layout->setSpacing(0);

    if (m_model.trackingOffBanner) {
        MenuBarPanelRow::Look look;
        look.symbol = QStringLiteral("exclamationmark.circle.fill");
        look.symbolRole = Role::Amber;
        look.title = QStringLiteral("Automatic tracking is off");
        look.titleFont = MenuBarPanelStyle::body();
        look.titleRole = Role::Amber;
        look.subtitle = QStringLiteral("Turn it on in Settings → Tracking");
        look.verticalInset = 6;
        look.fill = Role::TintAmber;
        auto *banner = new MenuBarPanelRow(look, m_rows);
        banner->setObjectName(QStringLiteral("trackingOffBanner"));
        connect(banner, &QAbstractButton::clicked, this, &MenuBarPanelContent::trackingOffBannerClicked);
        m_layout->addWidget(banner);
        addDivider();
    }
    addHeader();
    addDivider();
    addPauseRow();
    if (m_model.showLightroom)
        addLightroomSection();
    addBundleRow();
    addActionRows();

    layout()->addWidget(m_rows);
    // A child created while its parent is on screen starts hidden, and a layout gives hidden
    // widgets no room. The container is therefore shown before adjustSize() measures it.
    m_rows->show();
    adjustSize();
    // Owned by the container, so it goes away together with the rows it refers to.
    auto *stops = new ArrowStops(m_rows);
    // Children are found in creation order, which is the order from top to bottom here because
    // each row is appended as soon as it is made. Creating rows in another order would also change
    // the order given to the arrow keys.
    const QList<MenuBarPanelRow *> rows = m_rows->findChildren<MenuBarPanelRow *>();
    for (MenuBarPanelRow *row : rows)
        stops->add(row);
    focus.handBack(rows);
}

// The first row depends on the model: the banner, else the pause row, else "Automatic", else the
// bundle row, which is present in every model. Searching m_rows instead of this widget keeps
// retired rows out of the result.
void MenuBarPanelContent::focusFirstRow()
{
    if (auto *first = m_rows->findChild<MenuBarPanelRow *>())
        first->setFocus(Qt::OtherFocusReason);
}

void MenuBarPanelContent::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), MenuBarPanelStyle::color(Role::Background, this));
    // A hairline edge keeps the frameless panel apart from a window of the same shade.
    p.setPen(MenuBarPanelStyle::color(Role::Divider, this));
    // With a one pixel pen drawRect() covers one pixel more than the rectangle's width and height.
    // Taking one off each puts the right edge of a 260 pixel panel in column 259, where it is
    // still visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MenuBarPanelContent::addDivider()
{
    m_layout->addWidget(new Hairline({13, 6, 1}, [](const QWidget *where) {
        return MenuBarPanelStyle::color(Role::Divider, where);
    }, m_rows));
}

// Draws one of two shapes: a title over a subtitle when nothing is tracked, or a line of
// application, dot, duration and suffix with the project and an optional caption below. The labels
// belong to the header widget, so they retire with the container.
void MenuBarPanelContent::addHeader()
{
    const auto &h = m_model.header;
    auto *header = new QWidget(m_rows);
    header->setObjectName(QStringLiteral("statusHeader"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto text = [header](const QString &value, const QFont &font, Role role, const char *name) {
        auto *label = new OneLineLabel(value, font, MenuBarPanelStyle::ink(role), header);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    const QFont headline = MenuBarPanelStyle::font(13, QFont::DemiBold);

    if (!h.tracking) {
        column->setSpacing(2);
        column->addWidget(text(h.title, headline, Role::Primary, "headerTitle"));
        column->addWidget(text(h.subtitle, MenuBarPanelStyle::font(11), Role::Secondary, "headerSubtitle"));
        m_layout->addWidget(header);
        return;
    }

    column->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(text(h.application, headline, Role::Primary, "headerApplication"), 0, Qt::AlignVCenter);
    line->addWidget(text(QStringLiteral("·"), headline, Role::Secondary, "headerDot"), 0, Qt::AlignVCenter);
    auto *duration = text(h.duration, headline, Role::Primary, "headerDuration");
    // A fixed policy holds the label at its size hint, so a long application name cannot squeeze
    // the time.
    duration->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->addWidget(duration, 0, Qt::AlignVCenter);
    // The suffix brings its own leading separator, as in " · idle", so unlike the duration it
    // needs no dot label before it.
    if (!h.suffix.isEmpty()) {
        auto *suffix = text(h.suffix, MenuBarPanelStyle::font(12), Role::Secondary, "headerSuffix");
        suffix->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        line->addWidget(suffix, 0, Qt::AlignVCenter);
    }
    // The stretch takes the spare width and keeps the parts together at the left.
    line->addStretch(1);
    column->addLayout(line);
    column->addWidget(text(h.project, MenuBarPanelStyle::font(12), Role::Secondary, "headerProject"));
    if (!h.caption.isEmpty())
        column->addWidget(text(h.caption, MenuBarPanelStyle::font(11), Role::Tertiary, "headerCaption"));
    m_layout->addWidget(header);
}

void MenuBarPanelContent::addPauseRow()
{
    const PauseRow row = m_model.pauseRow;
    if (row == PauseRow::None)
        return;
    auto *button = new MenuBarPanelRow(MenuBarPanelRow::action(pauseRowTitle(row), pauseRowSymbol(row)), m_rows);
    button->setObjectName(QStringLiteral("pauseRow"));
    // The value is captured when the row is made, so a click reports the action the user saw on
    // that row and does not look at m_model again.
    connect(button, &QAbstractButton::clicked, this, [this, row] { Q_EMIT pauseRowClicked(row); });
    m_layout->addWidget(button);
}

void MenuBarPanelContent::addLightroomSection()
{
    addDivider();
    QFont headingFont = MenuBarPanelStyle::font(10, QFont::DemiBold);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    auto *heading = new OneLineLabel(QStringLiteral("LIGHTROOM ALBUM"), headingFont, MenuBarPanelStyle::ink(Role::Secondary));
    heading->setObjectName(QStringLiteral("lightroomHeading"));
    m_layout->addWidget(inset(heading, 8, 0, 8, 2, m_rows));

    // One radio-like row. The title is what the user reads and choice is what a click reports, so
    // "Automatic" can send an absent value and never be confused with an album of that name.
    auto albumRow = [this](const QString &title, const std::optional<QString> &detail, bool isOn,
                           const std::optional<QString> &choice) {
        MenuBarPanelRow::Look look;
        look.symbol = isOn ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle");
        look.symbolRole = isOn ? Role::Amber : Role::Secondary;
        look.title = title;
        look.detail = detail.value_or(QString());
        look.verticalInset = 4;
        auto *row = new MenuBarPanelRow(look, m_rows);
        row->setObjectName(QStringLiteral("albumRow"));
        // A click does not move the filled circle by itself; it moves when a model with another
        // selectedAlbum arrives.
        row->setCheckable(false);
        row->setProperty("isOn", isOn);
        connect(row, &QAbstractButton::clicked, this, [this, choice] { Q_EMIT albumChosen(choice); });
        m_layout->addWidget(row);
    };

    albumRow(QStringLiteral("Automatic"), m_model.autoAlbum, !m_model.selectedAlbum.has_value(), std::nullopt);
    if (m_model.albums.isEmpty()) {
        auto *caption = new OneLineLabel(QStringLiteral("Detecting your album, give Lightroom a moment."),
                                         MenuBarPanelStyle::font(11), MenuBarPanelStyle::ink(Role::Tertiary));
        caption->setObjectName(QStringLiteral("lightroomCaption"));
        m_layout->addWidget(inset(caption, 8, 4, 8, 4, m_rows));
        return;
    }
    // An absent selection equals no album, so only "Automatic" is on then. A selected name that is
    // not in the list leaves every row off, "Automatic" included.
    for (const QString &album : m_model.albums)
        albumRow(album, std::nullopt, m_model.selectedAlbum == album, album);
}

// Adds exactly one row in either state, under the same object name; the state decides its look and
// which signal it sends.
void MenuBarPanelContent::addBundleRow()
{
    MenuBarPanelRow *row = nullptr;
    if (m_model.bundleActive) {
        MenuBarPanelRow::Look look;
        look.symbol = QStringLiteral("stop.circle.fill");
        look.symbolRole = Role::Red;
        look.title = QStringLiteral("Stop Bundle Session");
        look.titleFont = MenuBarPanelStyle::body();
        look.titleRole = Role::Red;
        look.subtitle = m_model.bundleName + QStringLiteral(" · ") + m_model.bundleElapsed;
        row = new MenuBarPanelRow(look, m_rows);
        connect(row, &QAbstractButton::clicked, this, &MenuBarPanelContent::stopBundleClicked);
    } else {
        row = new MenuBarPanelRow(MenuBarPanelRow::action(QStringLiteral("Start Bundle Session…"),
                                                          QStringLiteral("record.circle")), m_rows);
        row->setToolTip(ToolTipText::wrapped(QStringLiteral("Track your time across every app you use as one session "
                                                            "until you stop. Great for a full-day, multi-app project.")));
        connect(row, &QAbstractButton::clicked, this, &MenuBarPanelContent::startBundleClicked);
    }
    row->setObjectName(QStringLiteral("bundleRow"));
    m_layout->addWidget(row);
}

void MenuBarPanelContent::addActionRows()
{
    // Takes the signal as a member pointer, so it fits signals without arguments; the checked flag
    // of clicked() is dropped. The row is returned for callers that add more to it, as the fund
    // row does with its tooltip.
    auto add = [this](const MenuBarPanelRow::Look &look, const char *name, void (MenuBarPanelContent::*signal)()) {
        auto *row = new MenuBarPanelRow(look, m_rows);
        row->setObjectName(QLatin1String(name));
        connect(row, &QAbstractButton::clicked, this, signal);
        m_layout->addWidget(row);
        return row;
    };
    add(MenuBarPanelRow::action(QStringLiteral("Open Hourloom"), QStringLiteral("rectangle.stack")),
        "openHourloomRow", &MenuBarPanelContent::openHourloomClicked);
    add(MenuBarPanelRow::action(QStringLiteral("Settings…"), QStringLiteral("gearshape")),
        "settingsRow", &MenuBarPanelContent::settingsClicked);
    auto *fund = add(MenuBarPanelRow::action(QStringLiteral("Development Fund"), QStringLiteral("heart"), Role::Amber),
                     "developmentFundRow", &MenuBarPanelContent::developmentFundClicked);
    fund->setToolTip(
        ToolTipText::wrapped(QStringLiteral("Hourloom is free, forever. Chip in to the Development Fund if you'd like.")));
    if (DevelopmentFund::pageUrl().isEmpty())
        MissingAddress::mark(fund);
    addDivider();
    add(MenuBarPanelRow::action(QStringLiteral("Quit"), QStringLiteral("power"), Role::Destructive),
        "quitRow", &MenuBarPanelContent::quitClicked);
}
