/*
 * Shows one entity as a fixed header over a scrolling body. The header is built once and then
 * updated, while setInputs throws the body away and builds it again whenever an input differs. The
 * body's labels and link are children of one content widget, so the members pointing at them are
 * valid only until the next rebuild. The card changes nothing by itself: Close, Esc and the
 * inspect link are passed on as signals for the owner to act on.
 */
#include "dashboard/CompanionCard.h"

#include "dashboard/CompanionParts.h"
#include "dashboard/CompanionTexts.h"
#include "data/DurationText.h"
#include "kit/BorderlessButton.h"
#include "kit/BrandLabel.h"
#include "kit/Dot.h"
#include "kit/Hairline.h"
#include "kit/KeptFocus.h"
#include "kit/LinkButton.h"
#include "kit/ScrollingColumn.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QFont kindFont()
{
    QFont font = BrandFont::system(10, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

}

CompanionCard::CompanionCard(QWidget *parent) : RoundedPanel(14, parent)
{
    setAccessibleName(QStringLiteral("Details"));
    // With no margins or spacing here, the header and the body are the only things that add to the
    // card's height, which naturalHeight relies on.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 14, 16, 2);
    // A placeholder until the first setInputs, which replaces it with a dot in the entity's own
    // colour.
    m_dot = tokenDot(ColorToken::hint(), 7, this);
    header->addWidget(m_dot);
    header->addSpacing(7);
    m_kind = new BrandLabel(QString(), kindFont(), BrandColor::muted(), this);
    header->addWidget(m_kind);
    header->addStretch(1);
    m_close = new BorderlessButton(QString(), QStringLiteral("Close"), BrandColor::muted(), this);
    m_close->setFont(BrandFont::caption());
    m_close->setToolTip(QStringLiteral("Close details (Esc)"));
    connect(m_close, &BorderlessButton::clicked, this, &CompanionCard::closeRequested);
    header->addWidget(m_close);
    column->addLayout(header);

    m_scroll = ScrollingColumn::create(this);
    column->addWidget(m_scroll, 1);

    // Esc belongs to the card only while it is on screen.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Window context lets Esc work wherever the focus is in the window, not just inside the card.
    // That reach is why the shortcut has to be switched off while the card is hidden.
    m_escape->setContext(Qt::WindowShortcut);
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &CompanionCard::closeRequested);
}

void CompanionCard::showEvent(QShowEvent *event)
{
    RoundedPanel::showEvent(event);
    m_escape->setEnabled(true);
}

void CompanionCard::hideEvent(QHideEvent *event)
{
    RoundedPanel::hideEvent(event);
    m_escape->setEnabled(false);
}

void CompanionCard::setInputs(const TimeEntity &entity, qint64 periodTotal, Period period)
{
    // Equal inputs leave the body alone, which keeps its widgets and focus. The widget check makes
    // the first call build even if its inputs happen to equal the members' defaults.
    if (m_scroll->widget() && entity == m_entity && periodTotal == m_periodTotal && period == m_period)
        return;
    m_entity = entity;
    m_periodTotal = periodTotal;
    m_period = period;
    // Deleting the dot also removes it from the header's layout, so the new one goes in at index
    // 0, before the spacing and the kind label. The cast holds because the constructor adds the
    // header to the column first.
    delete m_dot;
    m_dot = tokenDot(entity.baseColor, 7, this);
    static_cast<QHBoxLayout *>(layout()->itemAt(0)->layout())->insertWidget(0, m_dot);
    m_kind->setFullText(CompanionTexts::kindLabel(entity));
    // These labels are deleted with the old content below, so the list must be emptied before
    // buildFacts fills it again; an entity without budget facts leaves it empty.
    m_facts.clear();
    // The tracker's new minute makes the content again: the keyboard on its link goes
    // to the new one, or to Close when the project is no longer one to inspect.
    const KeptFocus focus(QList<QWidget *>{m_inspect});
    // buildContent sets this only when there is a project to inspect, so without the reset it
    // would still point at the deleted link.
    m_inspect = nullptr;
    // takeWidget hands ownership back to the caller, hence the delete. With no content yet it
    // returns null, and deleting null does nothing.
    delete m_scroll->takeWidget();
    ScrollingColumn::setContent(m_scroll, buildContent());
    focus.handBack(QList<QWidget *>{m_inspect}, {}, m_close);
}

// Returns a widget without a parent, which setInputs passes to the scroll area. The breakdown,
// facts and link are each added only when the entity has them.
QWidget *CompanionCard::buildContent()
{
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    auto *hero = new QVBoxLayout;
    hero->setSpacing(4);
    auto *name = new BrandLabel(m_entity.name, BrandFont::h1(), BrandColor::text(), content);
    name->setWordWrap(true);
    hero->addWidget(name);
    hero->addWidget(new BrandLabel(formatHM(m_entity.seconds), BrandFont::system(30, QFont::DemiBold),
                                   BrandColor::text(), content));
    m_share = new BrandLabel(CompanionTexts::shareLine(m_entity, m_periodTotal, m_period), BrandFont::caption(),
                             BrandColor::muted(), content);
    hero->addWidget(m_share);
    column->addLayout(hero);

    if (!m_entity.breakdown.isEmpty())
        column->addWidget(buildBreakdown(content));
    if (CompanionTexts::budgetFacts(m_entity))
        column->addWidget(buildFacts(content));
    if (const std::optional<PlannedProject> planned = CompanionTexts::plannedInView(m_entity)) {
        QFont font = BrandFont::caption();
        font.setWeight(QFont::DemiBold);
        m_inspect = new LinkButton(QStringLiteral("Inspect project"), font, BrandColor::blue(), content);
        m_inspect->setTrailingSymbol(QStringLiteral("arrow.up.right"), 9);
        // The handler captures its own copy, because the optional lives only as long as this block
        // and the click comes later.
        const PlannedProject project = *planned;
        connect(m_inspect, &LinkButton::clicked, this, [this, project] { Q_EMIT inspectRequested(project); });
        column->addSpacing(2);
        // Left alignment keeps the link at its own width instead of stretching it across the
        // column.
        column->addWidget(m_inspect, 0, Qt::AlignLeft);
    }
    // Takes up spare height, so the sections stay together at the top.
    column->addStretch(1);
    return content;
}

QWidget *CompanionCard::buildBreakdown(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new BrandLabel(CompanionTexts::breakdownTitle(m_entity), BrandFont::system(11),
                                     BrandColor::muted(), box));
    column->addWidget(new BreakdownBar(m_entity.breakdown, box));
    for (const BreakdownSlice &slice : m_entity.breakdown)
        column->addWidget(new BreakdownLegendRow(slice, box));
    return box;
}

// Call only when budgetFacts returns a value for the current entity: the result is dereferenced
// without a check, and buildContent tests it first.
QWidget *CompanionCard::buildFacts(QWidget *parent)
{
    const auto facts = *CompanionTexts::budgetFacts(m_entity);
    auto *box = new QWidget(parent);
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(3);
    // The hairline over the budget facts, in the gap above them.
    outer->addWidget(
        new Hairline({1, 0, 0.5}, [](const QWidget *where) { return BrandColor::border().in(where); }, box));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(12);
    for (const CompanionTexts::Fact &fact : {facts.first, facts.second}) {
        auto *fc = new QVBoxLayout;
        fc->setSpacing(2);
        auto *value = new BrandLabel(fact.value, BrandFont::system(15, QFont::DemiBold), BrandColor::text(), box);
        auto *label = new BrandLabel(fact.label, BrandFont::system(10), BrandColor::muted(), box);
        fc->addWidget(value);
        fc->addWidget(label);
        // Equal stretch gives the rate and the estimate the same share of the row.
        row->addLayout(fc, 1);
        m_facts << value << label;
    }
    outer->addLayout(row);
    return box;
}

QString CompanionCard::kindText() const
{
    return m_kind->fullText();
}

QString CompanionCard::shareText() const
{
    // Before the first setInputs there is no share label, so the text is empty.
    return m_share ? m_share->fullText() : QString();
}

QStringList CompanionCard::factTexts() const
{
    QStringList out;
    for (const BrandLabel *label : m_facts)
        out << label->fullText();
    return out;
}

int CompanionCard::naturalHeight() const
{
    // Item 0 is the header, as in setInputs. The body is measured through its content widget,
    // since a scroll area limits its own size hint and would report too little for long content.
    const int header = layout()->itemAt(0)->sizeHint().height();
    return header + (m_scroll->widget() ? m_scroll->widget()->sizeHint().height() : 0);
}
