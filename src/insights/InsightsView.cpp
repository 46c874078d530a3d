/*
 * Lays out the Insights tab and keeps it in step with its data. The constructor builds the cards
 * once with empty labels, and render() then fills them from the current snapshot, at the start and
 * whenever the data reports a change. Choosing a time window goes to the data, not to the widgets,
 * and comes back as such a change. Hovering is the exception: it is held in the view and updates
 * one label directly. The app strips are the only widgets rebuilt on each render.
 */
#include "insights/InsightsView.h"

#include "insights/AppHourStrip.h"
#include "insights/HeatmapScale.h"
#include "insights/InsightsTexts.h"
#include "insights/InsightsTiles.h"
#include "kit/FiguresGate.h"
#include "kit/BrandLabel.h"
#include "kit/CardFrame.h"
#include "kit/DataChangeFollower.h"
#include "kit/ScrollingColumn.h"
#include "kit/SegmentedPicker.h"
#include "kit/SymbolGlyph.h"
#include "models/InsightsData.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Titles follow the order of allCases, so an index in the picker is also an index into allCases;
// scopeIndex() and the picked handler rely on that.
QStringList scopeTitles()
{
    QStringList titles;
    for (InsightsScope scope : InsightsScopes::allCases)
        titles.append(InsightsScopes::label(scope));
    return titles;
}

// The way back from a scope to its place in the picker. A scope missing from allCases would give
// the number of cases, one past the last segment.
int scopeIndex(InsightsScope scope)
{
    return int(std::find(std::begin(InsightsScopes::allCases), std::end(InsightsScopes::allCases), scope)
               - std::begin(InsightsScopes::allCases));
}

// Lets a label break into several lines and returns the same label, so the call can wrap its
// creation. The Minimum policy keeps a layout from squeezing it below the height it asks for.
BrandLabel *wrapping(BrandLabel *label)
{
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

// A card's column: its upper-cased title, and a text at the trailing edge.
QVBoxLayout *cardColumn(CardFrame *card, const QString &title, QWidget *trailing)
{
    // Making the layout with the card as parent installs it there, so callers only add their
    // content to the column they get back.
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->addWidget(new BrandLabel(title.toUpper(), sectionLabelFont(10, 0.7), BrandColor::muted(), card));
    header->addStretch(1);
    header->addWidget(trailing);
    column->addLayout(header);
    return column;
}

} // namespace

// The order matters: the build functions create the widgets that the connections and render() use,
// so they come first. The data is held by reference and must outlive the view.
InsightsView::InsightsView(InsightsData &data, DataChangeBus &changes, QWidget *parent) : QWidget(parent), m_data(data)
{
    m_gate = new FiguresGate(this);
    QVBoxLayout *column = installScrollingColumn(m_gate->body(), 24);
    // The widget that carries the scrolling column; the labels and tiles made here get it as their
    // parent.
    QWidget *content = column->parentWidget();

    column->addWidget(new BrandLabel(QStringLiteral("Insights"), BrandFont::title(), BrandColor::text(), content));
    // The build functions parent their widgets to the view; adding them to the column moves them
    // over to the scrolled content.
    column->addWidget(buildControls());

    auto *hero = new QVBoxLayout;
    hero->setSpacing(12);
    m_tagline = wrapping(new BrandLabel(QString(), BrandFont::h1(), BrandColor::text(), content));
    hero->addWidget(m_tagline);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    // render() fills the tiles by position, so their order here must match the indexes there. The
    // same goes for m_stats below.
    m_heroes = {new HeroTile(QStringLiteral("sun.max"), QStringLiteral("Peak hour"), content),
                new HeroTile(QStringLiteral("flame"), QStringLiteral("Longest streak"), content),
                new HeroTile(QStringLiteral("moon.stars"), QStringLiteral("Late nights"), content)};
    // An equal stretch shares the row evenly between the tiles, whatever the length of their
    // texts.
    for (HeroTile *tile : m_heroes)
        tiles->addWidget(tile, 1);
    hero->addLayout(tiles);
    column->addLayout(hero);

    column->addWidget(buildHeatmapCard());

    auto *stats = new QHBoxLayout;
    stats->setSpacing(12);
    m_stats = {new StatTile(QStringLiteral("Days worked"), BrandColor::blue(), content),
               new StatTile(QStringLiteral("Sessions"), BrandColor::green(), content),
               new StatTile(QStringLiteral("Avg session"), BrandColor::purple(), content),
               new StatTile(QStringLiteral("Total tracked"), BrandColor::amber(), content)};
    for (StatTile *tile : m_stats)
        stats->addWidget(tile, 1);
    column->addLayout(stats);

    column->addWidget(buildAppsCard());
    column->addStretch(1);

    connect(&m_data, &InsightsData::changed, this, &InsightsView::render);
    // Clamping keeps the lookup within the first five cases, so -1 would select the first;
    // allCases must hold at least five.
    connect(m_picker, &SegmentedPicker::picked, this,
            [this](int index) { m_data.setScope(InsightsScopes::allCases[std::clamp(index, 0, 4)]); });
    // The cell is remembered, not just its text, because render() has to write the text again when
    // the values change.
    connect(m_heatmap, &HeatmapWidget::hoveredChanged, this, [this](const std::optional<HeatmapWidget::Cell> &cell) {
        m_hovered = cell;
        updateHoverText();
    });
    // Shows what the data already holds before the follower is set up. From then on a refresh
    // reaches the widgets through the changed signal connected above.
    render();
    m_follower = new DataChangeFollower(changes, this, [this] { m_data.refresh(); });
}

// Builds the row with the subtitle and manual note on the left and the time window picker on the
// right. The texts stay empty until render().
QWidget *InsightsView::buildControls()
{
    auto *controls = new QWidget(this);
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_subtitle = wrapping(new BrandLabel(QString(), BrandFont::body(), BrandColor::muted(), controls));
    texts->addWidget(m_subtitle);

    // Pencil and note share this widget so that render() can hide both together when there is no
    // note.
    m_manualRow = new QWidget(controls);
    auto *note = new QHBoxLayout(m_manualRow);
    note->setContentsMargins(0, 2, 0, 0);
    note->setSpacing(6);
    auto *pencil = new SymbolGlyph(QStringLiteral("pencil.tip"), 10, BrandColor::hint(), m_manualRow);
    note->addWidget(pencil, 0, Qt::AlignTop);
    // Item 0 is the pencil just added; a top margin of 1 goes to the glyph itself, not to the row.
    note->itemAt(0)->widget()->setContentsMargins(0, 1, 0, 0);
    m_manualNote = wrapping(new BrandLabel(QString(), BrandFont::small(), BrandColor::hint(), m_manualRow));
    note->addWidget(m_manualNote, 1);
    texts->addWidget(m_manualRow);
    row->addLayout(texts, 1);
    row->addSpacing(16);

    m_picker = new SegmentedPicker(QStringLiteral("Time window"), scopeTitles(), controls);
    // Set before the constructor connects the picker, so showing the initial scope does not write
    // it back to the data.
    m_picker->setCurrentIndex(scopeIndex(m_data.scope()));
    m_picker->setFixedWidth(400);
    // Aligned to the top, so the picker stays level with the first line when the subtitle wraps or
    // the note appears.
    row->addWidget(m_picker, 0, Qt::AlignTop);
    return controls;
}

QWidget *InsightsView::buildHeatmapCard()
{
    auto *card = new CardFrame(12, 1, this);
    // Starts with the hint, as no cell is hovered yet; updateHoverText() replaces both its text
    // and its colour later.
    m_hoverText = new BrandLabel(InsightsTexts::hoverHint(), BrandFont::small(), BrandColor::hint(), card);
    QVBoxLayout *column = cardColumn(card, QStringLiteral("Activity heatmap"), m_hoverText);
    m_heatmap = new HeatmapWidget(card);
    column->addWidget(m_heatmap);
    column->addWidget(new HeatmapScale(card));
    return card;
}

QWidget *InsightsView::buildAppsCard()
{
    auto *card = new CardFrame(12, 1, this);
    m_appsCount = new BrandLabel(QString(), BrandFont::small(), BrandColor::muted(), card);
    QVBoxLayout *column = cardColumn(card, QStringLiteral("Time of day, by app"), m_appsCount);
    m_appsEmpty = new BrandLabel(QStringLiteral("No app data in this window."), BrandFont::body(), BrandColor::muted(), card);
    m_appsEmpty->setContentsMargins(0, 18, 0, 18);
    column->addWidget(m_appsEmpty);
    // The strips get a layout of their own, so renderApps() can replace them without touching the
    // header or the empty message.
    m_stripsLayout = new QVBoxLayout;
    m_stripsLayout->setSpacing(10);
    column->addLayout(m_stripsLayout);
    return card;
}

// Copies the whole snapshot into the widgets, so it can run at any time and as often as needed.
// Nothing is compared here; HeatmapWidget::setValues() drops an unchanged grid by itself.
void InsightsView::render()
{
    const InsightsSnapshot &snap = m_data.snapshot();
    m_subtitle->setFullText(InsightsTexts::subtitle(snap.sessionCount));
    const QString note = InsightsTexts::manualNote(snap.manualSessionCount, snap.manualSeconds);
    m_manualNote->setFullText(note);
    // Follows the text: manualNote() returns an empty string when there are no manual entries.
    m_manualRow->setVisible(!note.isEmpty());
    m_tagline->setFullText(snap.personalityTagline);
    m_heroes[0]->setTexts(InsightsTexts::peakValue(snap.peakHour), InsightsTexts::peakSub(snap.peakWeekday));
    m_heroes[1]->setTexts(InsightsTexts::streakValue(snap.longestStreak), InsightsTexts::streakSub(snap.currentStreak));
    m_heroes[2]->setTexts(QString::number(snap.lateNightCount), InsightsTexts::lateSub());
    m_heatmap->setValues(snap.heatmap);
    // The pointer may rest on a cell while its value changes. The heatmap signals only a change of
    // cell, so the text has to be renewed here.
    updateHoverText();
    m_stats[0]->setValue(QString::number(snap.daysWorked));
    m_stats[1]->setValue(QString::number(snap.sessionCount));
    m_stats[2]->setValue(InsightsTexts::averageSession(snap.totalSeconds, snap.sessionCount));
    m_stats[3]->setValue(InsightsTexts::totalTracked(snap.totalSeconds));
    renderApps();
    // Filled before it shows: the first layout of the screen is then its last.
    m_gate->setReady(m_data.ready());
}

// Replaces the strips with one per app in the snapshot. Deleting a strip also takes it out of its
// layout, and strips() returns a list of its own, so deleting during the loop does not disturb it.
void InsightsView::renderApps()
{
    const QList<AppHours> &apps = m_data.snapshot().perNLEHourly;
    m_appsCount->setFullText(InsightsTexts::appsCount(apps.size()));
    m_appsEmpty->setVisible(apps.isEmpty());
    // At most six strips: rebuilt whole, they cost nothing.
    for (AppHourStrip *strip : strips())
        delete strip;
    // The parent of m_appsEmpty is the apps card, which saves keeping a pointer to the card just
    // for this.
    for (const AppHours &app : apps)
        m_stripsLayout->addWidget(new AppHourStrip(app, m_appsEmpty->parentWidget()));
}

void InsightsView::updateHoverText()
{
    // Off the grid the label falls back to the hint in the hint colour, which sets it apart from a
    // real value.
    if (!m_hovered) {
        m_hoverText->setFullText(InsightsTexts::hoverHint());
        m_hoverText->setColor(BrandColor::hint());
        return;
    }
    // The cell's row is the data row, with Sunday as 0, so it indexes the snapshot directly.
    // Hovered cells come from cellAt(), which yields rows 0 to 6 and hours 0 to 23.
    const double value = m_data.snapshot().heatmap[size_t(m_hovered->row)][size_t(m_hovered->hour)];
    m_hoverText->setFullText(InsightsTexts::hoverLabel(m_hovered->row, m_hovered->hour, value));
    m_hoverText->setColor(BrandColor::text());
}

QString InsightsView::subtitle() const { return m_subtitle->text(); }
// The row's visibility is judged relative to the view, so the view need not be on screen for the
// note to be read.
QString InsightsView::manualNote() const { return m_manualRow->isVisibleTo(this) ? m_manualNote->text() : QString(); }
QString InsightsView::tagline() const { return m_tagline->text(); }
QString InsightsView::hoverText() const { return m_hoverText->text(); }
QString InsightsView::appsCount() const { return m_appsCount->text(); }
QString InsightsView::appsEmptyText() const { return m_appsEmpty->isVisibleTo(this) ? m_appsEmpty->text() : QString(); }

// Gives value and sub-line in turn for each tile, so tile i starts at 2 * i. An empty sub-line
// keeps its place and does not shift the rest.
QStringList InsightsView::heroTexts() const
{
    QStringList texts;
    for (const HeroTile *tile : m_heroes)
        texts << tile->value() << tile->sub();
    return texts;
}

QStringList InsightsView::statValues() const
{
    QStringList values;
    for (const StatTile *tile : m_stats)
        values << tile->value();
    return values;
}

// Searches the whole tree below the view, since the strips are children of the apps card and not
// of the view itself.
QList<AppHourStrip *> InsightsView::strips() const
{
    return findChildren<AppHourStrip *>();
}
