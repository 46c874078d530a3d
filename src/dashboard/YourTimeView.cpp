/*
 * Assembles the "Your time" card and keeps its graph, selection and companion card in step. Data
 * enters through setAggregate, the mode through setMode and a click in a graph through select;
 * each stores its value and passes it to the parts that exist. The bar graph lives as long as the
 * view, while the luminous graph and the orbs are built when shown and discarded when left. What
 * must outlast them, the selection and the paused state, is therefore kept here and handed to each
 * new one.
 */
#include "dashboard/YourTimeView.h"

#include "dashboard/AdaptiveHStack.h"
#include "dashboard/BarGraphView.h"
#include "dashboard/CompanionCard.h"
#include "dashboard/CompanionParts.h"
#include "dashboard/GroupingSwitch.h"
#include "dashboard/LuminousGraphView.h"
#include "dashboard/OrbFieldKeys.h"
#include "dashboard/YourTimeGraphArea.h"
#include "dashboard/YourTimeTexts.h"
#include "data/AppPreferences.h"
#include "kit/BorderlessButton.h"
#include "kit/BrandLabel.h"
#include "kit/Dot.h"
#include "kit/EmptyFieldNote.h"
#include "kit/FlowRow.h"
#include "kit/KeptFocus.h"
#include "kit/MenuPill.h"
#include "kit/ScrollingColumn.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace YourTimeTexts;

YourTimeView::YourTimeView(AppPreferences &preferences, const OrbFieldEnvironment &orbs, QWidget *parent)
    : RoundedPanel(12, parent), m_preferences(preferences), m_orbEnvironment(orbs)
{
    setAccessibleName(QStringLiteral("Your time"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(14);
    column->addWidget(buildHeader());

    auto *totalRow = new QHBoxLayout;
    totalRow->setSpacing(0);
    m_total = new BrandLabel(QString(), BrandFont::bodyBold(), BrandColor::text(), this);
    totalRow->addWidget(m_total, 0, Qt::AlignBottom);
    totalRow->addWidget(new BrandLabel(QStringLiteral(" tracked"), BrandFont::caption(), BrandColor::muted(), this), 0,
                        Qt::AlignBottom);
    totalRow->addStretch(1);
    column->addLayout(totalRow);

    m_key = new QWidget(this);
    m_key->setToolTip(QStringLiteral("Colors show the apps used. Open a project for exact time shares."));
    m_keyRow = new FlowRow(14, 5, m_key);
    column->addWidget(m_key);

    // Created without a parent; the graph area adopts it on the next line.
    m_card = new CompanionCard;
    m_area = new YourTimeGraphArea(m_card, this);
    connect(m_card, &CompanionCard::closeRequested, this, [this] { select(std::nullopt); });
    connect(m_card, &CompanionCard::inspectRequested, this, &YourTimeView::inspectRequested);
    m_empty = new EmptyFieldNote(kEmptyMessage, m_area);
    m_bars = new BarGraphView;
    connect(m_bars, &BarGraphView::selectionRequested, this, &YourTimeView::select);
    m_barsScroll = scrolling(m_bars);
    // Holds a blank widget until showLuminous puts a graph in it.
    m_luminousScroll = scrolling(new QWidget);
    // Hidden children of the area from the start, so that only the view chosen by showContent
    // appears.
    for (QWidget *view : {static_cast<QWidget *>(m_empty), static_cast<QWidget *>(m_barsScroll),
                          static_cast<QWidget *>(m_luminousScroll)}) {
        view->setParent(m_area);
        view->hide();
    }
    // The orbs exist only in their own mode, so the width is passed on only then; showOrbs tells a
    // new field the current width itself.
    connect(m_area, &YourTimeGraphArea::wideChanged, this, [this](bool wide) {
        if (m_orbs)
            m_orbs->setWide(wide);
    });
    column->addWidget(m_area);
    column->addWidget(buildBottomBar());

    // Runs the default aggregate through the normal path, so the total, the key and the empty note
    // are set up before any data arrives.
    setAggregate(m_aggregate);
    // That call does not count as data: the first real aggregate must not be taken for a change of
    // period.
    m_hasAggregate = false;
}

QWidget *YourTimeView::buildHeader()
{
    auto *header = new AdaptiveHStack(12, 8, this);
    auto *titles = new QWidget(header);
    auto *titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(3);
    titleColumn->addWidget(new BrandLabel(QStringLiteral("Your time"), BrandFont::h1(), BrandColor::text(), titles));
    titleColumn->addWidget(new BrandLabel(QStringLiteral("A little space for the work you do."), BrandFont::caption(),
                                          BrandColor::muted(), titles));
    header->addItem(titles);

    auto *controls = new QWidget(header);
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_switch = new GroupingSwitch(controls);
    connect(m_switch, &GroupingSwitch::picked, this, [this](TimeGrouping grouping) {
        // The view changes first and then reports the pick. A grouping set from outside goes to
        // setGrouping directly and sends no signal.
        setGrouping(grouping);
        Q_EMIT groupingPicked(grouping);
    });
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    m_picker = new MenuPill(MenuPill::Look{BrandFont::caption(), 10, 6, 8, 10}, controls);
    // Each action captures its own mode by value, as the loop variable is gone when the action is
    // triggered.
    for (const YourTimeMode mode : YourTimeModeInfo::allCases)
        connect(m_picker->menu()->addAction(modeTitle(mode)), &QAction::triggered, this,
                [this, mode] { pickMode(mode); });
    row->addWidget(m_picker, 0, Qt::AlignVCenter);
    header->addItem(controls);
    return header;
}

QWidget *YourTimeView::buildBottomBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Stays empty until setMode fills it on the first show, as does the picker's title.
    m_hint = new BrandLabel(QString(), BrandFont::system(11), BrandColor::muted(), bar);
    row->addWidget(m_hint);
    row->addStretch(1);
    m_pause = new BorderlessButton(QString(), pauseTitle(false), BrandColor::muted(), bar);
    m_pause->setFont(BrandFont::system(11));
    m_pause->setToolTip(QStringLiteral("Pauses the ambient drift only \u2014 details stay available"));
    connect(m_pause, &BorderlessButton::clicked, this, [this] {
        // Kept in the view and not in the orb field, so a pause survives a change of mode that
        // deletes the field.
        m_paused = !m_paused;
        m_pause->setText(pauseTitle(m_paused));
        m_pause->setAccessibleName(pauseTitle(m_paused));
        // The two titles differ in length, so the layout has to ask for the button's size again.
        m_pause->updateGeometry();
        if (m_orbs)
            m_orbs->setPaused(m_paused);
    });
    row->addWidget(m_pause);
    return bar;
}

QScrollArea *YourTimeView::scrolling(QWidget *graph)
{
    return ScrollingColumn::create(nullptr, graph);
}

void YourTimeView::showEvent(QShowEvent *event)
{
    RoundedPanel::showEvent(event);
    // Spontaneous show events come from the window system, such as a window being restored. Only a
    // show from within the program reads the preference again, so a mode saved elsewhere is picked
    // up then.
    if (!event->spontaneous())
        setMode(m_preferences.yourTimeMode());
}

void YourTimeView::pickMode(YourTimeMode mode)
{
    // Only a pick by the user is saved. setMode alone writes nothing, which lets showEvent apply
    // the stored mode without storing it back.
    setMode(mode);
    m_preferences.setYourTimeMode(mode);
}

void YourTimeView::setMode(YourTimeMode mode)
{
    // Must be set before showKey and showContent, which both read it.
    m_mode = mode;
    m_picker->setTitle(modeShortName(mode), modeSymbol(mode));
    m_hint->setFullText(hint(mode));
    m_pause->setVisible(mode == YourTimeMode::orbs);
    showKey();
    showContent();
}

void YourTimeView::setGrouping(TimeGrouping grouping)
{
    if (grouping == m_grouping)
        return;
    m_grouping = grouping;
    m_switch->setGrouping(grouping);
    // The selected id belongs to an entity of the old grouping. The entities themselves stay until
    // the next setAggregate; only the switch, the selection and the key change here.
    select(std::nullopt);
    showKey();
}

void YourTimeView::setAggregate(const TimeAggregate &aggregate)
{
    // Compared before m_aggregate is overwritten, or the two periods would be the same.
    const bool periodChanged = m_hasAggregate && aggregate.period != m_aggregate.period;
    m_aggregate = aggregate;
    m_hasAggregate = true;
    // A refresh within the same period keeps the selection as long as its entity is still listed.
    // A new period clears it even when the same project appears there too.
    if (periodChanged || !YourTimeTexts::find(m_aggregate.entities, m_selected))
        m_selected.reset();
    m_total->setFullText(YourTimeTexts::totalText(aggregate.total));
    m_bars->setEntities(aggregate.entities);
    m_bars->setSelectedId(m_selected);
    if (m_orbs) {
        m_orbs->setSelectedId(m_selected);
        m_orbs->setEntities(aggregate.entities, aggregate.total);
    }
    if (m_luminous) {
        m_luminous->setSelectedId(m_selected);
        m_luminous->setAggregate(aggregate);
    }
    showKey();
    // The content goes before the companion because the area's layout decides how the card leaves:
    // once the empty note is up, the card is just hidden, without an animation.
    showContent();
    showCompanion();
}

void YourTimeView::select(const std::optional<QString> &id)
{
    // Stops a repeated id here, so a graph reporting the selection it was just given cannot start
    // a loop.
    if (id == m_selected)
        return;
    m_selected = id;
    m_bars->setSelectedId(id);
    if (m_orbs)
        m_orbs->setSelectedId(id);
    if (m_luminous)
        m_luminous->setSelectedId(id);
    showCompanion();
}

void YourTimeView::showContent()
{
    // A period left without entities takes the graph that had the keyboard away.
    const KeptFocus focus(QList<QWidget *>{m_area});
    // An empty period overrides the mode, which stays stored and applies again once there are
    // entities.
    if (m_aggregate.entities.isEmpty())
        m_area->show(m_empty, YourTimeGraphArea::Layout::empty);
    else if (m_mode == YourTimeMode::luminous)
        showLuminous();
    else if (m_mode == YourTimeMode::bars)
        m_area->show(m_barsScroll, YourTimeGraphArea::Layout::graph);
    else
        showOrbs();
    // Checked after the switch above, so the graph being discarded is no longer the area's current
    // view.
    if (m_luminous && m_area->current() != m_luminousScroll) {
        // A graph shown again starts from its first readout.
        m_luminousScroll->setWidget(new QWidget);
        // The scroll area deletes its previous widget when given a new one, so this pointer would
        // be left dangling.
        m_luminous = nullptr;
    }
    // The area has already moved to another view, so it no longer points to the field deleted
    // here.
    if (m_orbs && m_area->current() != m_orbs) {
        // Leaving the orbs ends their simulation; coming back starts a new one.
        delete m_orbs;
        m_orbs = nullptr;
    }
    // Comes last, when the old graph is gone and the new one is in place; the mode picker is
    // passed along as a further widget for the focus.
    focus.handBack(QList<QWidget *>{m_area}, {}, m_picker);
}

void YourTimeView::showLuminous()
{
    // Built only on entering the mode. While it stays on screen, setAggregate and select update it
    // in place, so a refresh does not replace it.
    if (!m_luminous) {
        m_luminous = new LuminousGraphView;
        connect(m_luminous, &LuminousGraphView::selectionRequested, this, &YourTimeView::select);
        m_luminous->setAggregate(m_aggregate);
        m_luminous->setSelectedId(m_selected);
        m_luminousScroll->setWidget(m_luminous);
        m_luminous->setAutoFillBackground(false); // the scroll area turns it on
    }
    m_area->show(m_luminousScroll, YourTimeGraphArea::Layout::graph);
}

void YourTimeView::showOrbs()
{
    if (!m_orbs) {
        m_orbs = new OrbFieldView(m_orbEnvironment);
        OrbFieldKeys::attach(m_orbs);
        connect(m_orbs, &OrbFieldView::selectionRequested, this, &YourTimeView::select);
        // A new field knows nothing of what happened before it existed, so entities, selection and
        // pause are all handed over before it is shown.
        m_orbs->setEntities(m_aggregate.entities, m_aggregate.total);
        m_orbs->setSelectedId(m_selected);
        m_orbs->setPaused(m_paused);
    }
    m_area->show(m_orbs, YourTimeGraphArea::Layout::orbs);
    // Asked after show, which may lay the area out and change its width class. wideChanged is sent
    // only on a change, so a new field would otherwise not learn the current value.
    m_orbs->setWide(m_area->wide());
}

void YourTimeView::showKey()
{
    const QList<AppShare> apps = appsPresent(m_aggregate.entities);
    const bool shown = colorKeyShown(m_grouping, m_mode, apps);
    // The items are rebuilt on each call, and a hidden key is left empty.
    m_keyRow->clear();
    if (shown)
        for (const AppShare &share : apps) {
            auto *item = new QWidget(m_key);
            auto *row = new QHBoxLayout(item);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(5);
            row->addWidget(tokenDot(share.color, 7, item));
            auto *name = new BrandLabel(share.name, BrandFont::system(11), BrandColor::muted(), item);
            row->addWidget(name);
            // Also what colorKeyNames reads back, so it has to stay the plain app name.
            item->setAccessibleName(share.name);
            m_keyRow->addWidget(item);
        }
    m_key->setVisible(shown);
}

void YourTimeView::showCompanion()
{
    const TimeEntity *entity = YourTimeTexts::find(m_aggregate.entities, m_selected);
    // Without an entity the card keeps its last contents, so it still shows them while it fades
    // out.
    if (entity)
        m_card->setInputs(*entity, m_aggregate.total, m_aggregate.period);
    m_area->setCardShown(entity != nullptr);
}

QString YourTimeView::totalText() const
{
    // Repeats the word of the separate label beside the total, so the result reads as the row
    // does.
    return m_total->fullText() + QStringLiteral(" tracked");
}

QStringList YourTimeView::colorKeyNames() const
{
    QStringList names;
    // Asks whether the key would show if this view did, so the names are right even while the view
    // itself is hidden.
    if (m_key->isVisibleTo(this))
        for (int i = 0; i < m_keyRow->count(); ++i)
            names << m_keyRow->itemAt(i)->widget()->accessibleName();
    return names;
}

QString YourTimeView::hintText() const
{
    return m_hint->fullText();
}

bool YourTimeView::showsEmptyNote() const
{
    return m_area->current() == m_empty;
}
