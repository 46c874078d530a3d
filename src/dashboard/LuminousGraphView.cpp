/*
 * Stacks a title, an empty note, the plot, the legend and a readout, and shows either the note or
 * the last three. setAggregate() is the way in for figures: it feeds the plot and refits the
 * legend when the entities differ. A legend click only asks for a selection through
 * selectionRequested; the checked entries follow when the owner calls setSelectedId(). A plot
 * click stays inside and changes the readout.
 */
#include "dashboard/LuminousGraphView.h"

#include "kit/AccessibleRole.h"
#include "dashboard/LuminousPlot.h"
#include "dashboard/LuminousTexts.h"
#include "dashboard/YourTimeTexts.h"
#include "kit/BrandLabel.h"
#include "kit/EmptyFieldNote.h"
#include "kit/FlowRow.h"
#include "kit/PanelSurface.h"
#include "kit/RowsInPlace.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A legend entry: dot and name, the name semibold while its entity is selected.
class LegendEntry : public QAbstractButton
{
public:
    LegendEntry(const TimeEntity &entity, QWidget *parent) : QAbstractButton(parent), m_color(entity.baseColor)
    {
        AccessibleRole::set(this, QAccessible::CheckBox);
        setText(entity.name);
        setAccessibleName(entity.name);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

    // Another entity in the same place: the entry keeps its focus.
    void setEntity(const TimeEntity &entity)
    {
        m_color = entity.baseColor;
        // The size hint depends on the name alone, so a new colour or time needs a repaint but no
        // new layout.
        if (entity.name != text()) {
            setText(entity.name);
            setAccessibleName(entity.name);
            updateGeometry();
        }
        update();
    }

    QSize sizeHint() const override
    {
        // Measured in semibold even while the name is drawn normal, so selecting an entry does not
        // widen it and push its neighbours along. A name 40 px wide gives 7 + 6 + 40 + 2 = 55.
        const QFontMetrics metrics(BrandFont::system(11, QFont::DemiBold));
        return {7 + 6 + metrics.horizontalAdvance(text()) + 2, std::max(metrics.height(), 7)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color.in(this));
        painter.drawEllipse(QRectF(0, height() / 2.0 - 3.5, 7, 7));
        painter.setFont(BrandFont::system(11, isChecked() ? QFont::DemiBold : QFont::Normal));
        painter.setPen(BrandColor::text().in(this));
        // The text starts at 13: the 7 px dot plus a gap of 6.
        painter.drawText(QRectF(13, 0, width() - 13, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        PanelSurface::focusRing(painter, this, 3, BrandColor::blue());
    }

private:
    ColorToken m_color;
};

}

LuminousGraphView::LuminousGraphView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Luminous graph"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_title = new BrandLabel(QString(), BrandFont::system(11), BrandColor::muted(), this);
    column->addWidget(m_title);
    m_empty = new EmptyFieldNote(YourTimeTexts::kEmptyMessage, this);
    column->addWidget(m_empty);
    m_plot = new LuminousPlot(this);
    connect(m_plot, &LuminousPlot::bucketClicked, this, &LuminousGraphView::selectBucket);
    column->addWidget(m_plot);
    m_legend = new QWidget(this);
    m_legendRow = new FlowRow(14, 6, m_legend);
    column->addWidget(m_legend);
    m_readout = new BrandLabel(LuminousTexts::kInitialReadout, BrandFont::system(11), BrandColor::muted(), this);
    m_readout->setWordWrap(true);
    m_readout->setAccessibleName(LuminousTexts::kInitialReadout);
    column->addWidget(m_readout);
    column->addStretch(1);
    // Runs once all parts exist, because it touches each of them. The aggregate is still empty, so
    // the view starts with its note showing.
    setAggregate(m_aggregate);
}

void LuminousGraphView::setAggregate(const TimeAggregate &aggregate)
{
    // Compared before m_aggregate is overwritten. An empty legend counts as changed too, so the
    // first call gets through even when both entity lists are empty.
    const bool entitiesChanged = aggregate.entities != m_aggregate.entities || m_entries.isEmpty();
    m_aggregate = aggregate;
    m_title->setFullText(LuminousTexts::title(aggregate.period));
    const bool empty = aggregate.entities.isEmpty() || aggregate.buckets.isEmpty();
    m_empty->setVisible(empty);
    for (QWidget *part : {static_cast<QWidget *>(m_plot), m_legend, static_cast<QWidget *>(m_readout)})
        part->setVisible(!empty);
    m_plot->setAggregate(aggregate);
    if (entitiesChanged)
        rebuildLegend();
}

void LuminousGraphView::rebuildLegend()
{
    // Entries are kept and shown their entity in place: a tracked minute leaves the
    // keyboard on the entry that has it.
    const QList<TimeEntity> &entities = m_aggregate.entities;
    // The first function refreshes an entry already there, the second makes a missing one. The
    // cast holds because m_entries is filled only with the LegendEntry objects made here.
    RowsInPlace::fit(
        m_entries, entities.size(),
        [&](QAbstractButton *entry, qsizetype i) { static_cast<LegendEntry *>(entry)->setEntity(entities.at(i)); },
        [&](qsizetype i) {
            auto *entry = new LegendEntry(entities.at(i), m_legend);
            connect(entry, &QAbstractButton::clicked, this, [this, entry] {
                // The id is looked up at the click and not captured, since the entry may by then
                // stand for another entity than the one it was made for.
                const QString id = m_aggregate.entities.value(m_entries.indexOf(entry)).id;
                // A click on the selected entity asks for no selection; a click on another asks
                // for that one.
                Q_EMIT selectionRequested(m_selected == id ? std::nullopt : std::optional<QString>(id));
            });
            m_legendRow->addWidget(entry);
            return entry;
        });
    // An entry kept in place may now show a different entity, so the checks are set afresh from
    // the id.
    setSelectedId(m_selected);
}

void LuminousGraphView::setSelectedId(const std::optional<QString> &id)
{
    m_selected = id;
    // Stops at the shorter list, as the two can differ in length. Without an id no entity compares
    // equal, so every entry visited is unchecked.
    for (qsizetype i = 0; i < m_entries.size() && i < m_aggregate.entities.size(); ++i)
        m_entries[i]->setChecked(m_aggregate.entities[i].id == id);
}

void LuminousGraphView::selectBucket(int bucket)
{
    // An index outside the current buckets leaves the readout as it was; with 7 buckets, 0 to 6
    // are accepted.
    if (bucket < 0 || bucket >= m_aggregate.buckets.size())
        return;
    const QString text = LuminousTexts::readout(m_aggregate, bucket);
    m_readout->setFullText(text);
    m_readout->setAccessibleName(text);
}

QString LuminousGraphView::titleText() const
{
    return m_title->fullText();
}

QString LuminousGraphView::readoutText() const
{
    return m_readout->fullText();
}

bool LuminousGraphView::showsEmptyNote() const
{
    // Asks whether the note is shown relative to this view, so the answer holds even while the
    // view itself is not on screen.
    return m_empty->isVisibleTo(this);
}
