/*
 * Builds the finance cards with empty labels and fills them whenever setTexts is called. KpiTile
 * rewrites its three fixed labels in place, while BreakdownTile also replaces its row widgets,
 * since the number of rows comes with the data. It therefore keeps the last breakdown it was
 * given, both to skip needless rebuilding and to answer texts(), whereas KpiTile reads its labels
 * back.
 */
#include "insights/FinanceTiles.h"

#include "kit/OneLineLabel.h"
#include "kit/BrandLabel.h"
#include "kit/Dot.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr qreal kRadius = 14;
constexpr qreal kBorder = 0.5;

QFont tileTitleFont()
{
    QFont f = BrandFont::small();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return f;
}

QColor dotColor(FinanceTexts::Dot dot, const QObject *where)
{
    switch (dot) {
    case FinanceTexts::Dot::green: return BrandColor::green();
    case FinanceTexts::Dot::amber: return BrandColor::amber();
    case FinanceTexts::Dot::blue: return BrandColor::blue();
    // Muted leaves the switch for the shared return, the one colour here that is resolved against
    // the given object.
    case FinanceTexts::Dot::muted: break;
    }
    return BrandColor::muted().in(where);
}


} // namespace

KpiTile::KpiTile(QWidget *parent) : CardFrame(kRadius, kBorder, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    m_title = new BrandLabel(QString(), tileTitleFont(), BrandColor::hint(), this);
    m_value = new OneLineLabel(QString(), BrandFont::display(), Ink::of(BrandColor::text()), this);
    m_value->setShrinkToFit(0.6);
    m_caption = new OneLineLabel(QString(), BrandFont::caption(), Ink::of(BrandColor::muted()), this);
    m_caption->setShrinkToFit(0.7);
    // A narrow tile gives the figures what it has; they shrink, then cut.
    for (OneLineLabel *line : {m_value, m_caption})
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(m_title);
    column->addWidget(m_value);
    column->addWidget(m_caption);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KpiTile::setTexts(const FinanceTexts::Kpi &kpi)
{
    m_title->setFullText(kpi.title.toUpper());
    m_value->setText(kpi.value);
    // Set on every call, so a tile that was accented returns to the normal colour when the next
    // figure isn't.
    m_value->setInk(kpi.accent ? Ink::of(BrandColor::amber()) : Ink::of(BrandColor::text()));
    m_caption->setText(kpi.caption);
    // The accessible name keeps the original case; only the visible title is upper-cased.
    setAccessibleName(kpi.title);
}

QStringList KpiTile::texts() const
{
    return {m_title->fullText(), m_value->text(), m_caption->text()};
}

BreakdownTile::BreakdownTile(QWidget *parent) : CardFrame(kRadius, kBorder, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);
    m_label = new BrandLabel(QString(), tileTitleFont(), BrandColor::hint(), this);
    m_primary = new BrandLabel(QString(), BrandFont::display(), BrandColor::text(), this);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(5);
    m_footnote = new BrandLabel(QString(), BrandFont::small(), BrandColor::hint(), this);
    m_footnote->setWordWrap(true);
    column->addWidget(m_label);
    column->addWidget(m_primary);
    // Empty until setTexts fills it, but added now so that the rows stay between the primary value
    // and the footnote.
    column->addLayout(m_rows);
    column->addWidget(m_footnote);
    // Takes up spare height when the tile is stretched, keeping the content at the top.
    column->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void BreakdownTile::setTexts(const FinanceTexts::Breakdown &breakdown)
{
    // The comparison covers every row and the footnote, so an unchanged breakdown keeps its
    // existing row widgets.
    if (breakdown == m_shown)
        return;
    m_shown = breakdown;
    m_label->setFullText(breakdown.label.toUpper());
    m_primary->setFullText(breakdown.primary);
    m_footnote->setFullText(breakdown.footnote);
    // A hidden label takes no room in the column, so an empty footnote leaves no gap.
    m_footnote->setVisible(!breakdown.footnote.isEmpty());
    // takeAt returns null once the layout is empty, which ends the loop. A layout item doesn't own
    // its widget, so both are deleted, and the widget takes its dot and labels with it.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        delete item;
    }
    for (const FinanceTexts::BreakdownRow &row : breakdown.rows) {
        auto *line = new QWidget(this);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(7);
        // The dot kind is captured by value because the row it comes from may not outlive this
        // call, while the colour is worked out later for the widget passed in.
        layout->addWidget(new Dot(7, [dot = row.dot](const QWidget *where) { return dotColor(dot, where); }, line));
        layout->addWidget(new BrandLabel(row.label, BrandFont::caption(), BrandColor::muted(), line));
        // Pushes the value to the right edge, so the values of all rows line up there.
        layout->addStretch(1);
        layout->addWidget(new BrandLabel(row.value, BrandFont::bodyBold(), BrandColor::text(), line));
        m_rows->addWidget(line);
    }
    setAccessibleName(breakdown.label);
}

QStringList BreakdownTile::texts() const
{
    QStringList out{m_shown.label.toUpper(), m_shown.primary};
    for (const FinanceTexts::BreakdownRow &row : m_shown.rows)
        out << row.label << row.value;
    // Left out when empty, as on screen: two rows give six strings without a footnote and seven
    // with one.
    if (!m_shown.footnote.isEmpty())
        out << m_shown.footnote;
    return out;
}
