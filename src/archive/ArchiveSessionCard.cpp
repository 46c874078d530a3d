/*
 * Builds a card from a header, a gradient bar, a list of logs and a footer, and keeps the whole of
 * it in the appearance opposite to its parent's. setGroup passes one group's values to the labels,
 * the state pill and the log model, which feeds the list through ArchiveLogDelegate. The
 * appearance is set as an override on the card and checked again on construction, on palette or
 * parent changes and before each paint.
 */
#include "archive/ArchiveSessionCard.h"

#include "archive/ArchiveLogDelegate.h"
#include "archive/ArchiveLogModel.h"
#include "archive/ArchiveTexts.h"
#include "kit/BrandGradientBar.h"
#include "kit/BrandLabel.h"
#include "kit/RowListView.h"
#include "style/AppAppearance.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Shared by the card's frame and the footer band. The band uses one less, 9, because the layout
// places it one pixel inside the card.
constexpr qreal kRadius = 10;

QFont pillFont(QFont::Weight weight) { return BrandFont::system(10, weight); }

// The footer's band, its lower corners following the card's.
class FooterBand : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kRadius - 1, kRadius - 1);
        path.addRect(QRectF(0, 0, width(), height() / 2.0));
        p.fillPath(path.simplified(), BrandColor::panel2().in(this));
    }
};

} // namespace

// The billing state as a tinted capsule: glyph and label in the state's colour.
class StatePill : public QWidget
{
public:
    // This class stays outside the unnamed namespace because the header's member declaration names
    // a StatePill in the global one. The fixed policy holds the pill at its size hint.
    explicit StatePill(QWidget *parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }

    void setState(PipelineState state)
    {
        m_state = state;
        setAccessibleName(PipelineStates::label(state));
        // Glyph and label differ in width from state to state, so the layout has to ask for the
        // size hint again; update() alone would repaint at the old size.
        updateGeometry();
        update();
    }
    PipelineState state() const { return m_state; }

    QSize sizeHint() const override
    {
        const QFontMetricsF glyph(pillFont(QFont::Bold));
        const QFontMetricsF label(pillFont(QFont::DemiBold));
        // The 14 is the 7 on each side that paintEvent leaves, and the 4 is the gap between glyph
        // and label. A glyph 8 wide and a label 25 wide give 8 + 4 + 25 + 14 = 51.
        const qreal w = glyph.horizontalAdvance(PipelineStates::glyph(m_state)) + 4
                        + label.horizontalAdvance(PipelineStates::label(m_state)) + 14;
        return QSize(int(std::ceil(w)), int(std::ceil(std::max(glyph.height(), label.height()) + 4)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor color = PipelineStates::color(m_state, this);
        QColor fill = color;
        fill.setAlphaF(0.18f);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(color);
        const QString glyph = PipelineStates::glyph(m_state);
        // Measured in the bold font the glyph is drawn with; the label, in its lighter weight,
        // starts 4 after it.
        const qreal glyphWidth = QFontMetricsF(pillFont(QFont::Bold)).horizontalAdvance(glyph);
        p.setFont(pillFont(QFont::Bold));
        p.drawText(QRectF(7, 0, glyphWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, glyph);
        p.setFont(pillFont(QFont::DemiBold));
        p.drawText(QRectF(7 + glyphWidth + 4, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                   PipelineStates::label(m_state));
    }

private:
    PipelineState m_state = PipelineState::live;
};

ArchiveSessionCard::ArchiveSessionCard(QWidget *parent) : CardFrame(kRadius, 0.5, parent)
{
    auto *column = new QVBoxLayout(this);
    // One pixel in from the edge, so that nothing covers the outline.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(8);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    m_name = new BrandLabel(QString(), BrandFont::h1(), BrandColor::text(), this);
    m_name->setWordWrap(true);
    m_subtitle = new BrandLabel(QString(), BrandFont::caption(), BrandColor::muted(), this);
    m_subtitle->setWordWrap(true);
    titles->addWidget(m_name);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(3);
    m_total = new BrandLabel(QString(), BrandFont::h1(), BrandColor::text(), this);
    m_total->setAlignment(Qt::AlignRight);
    m_pill = new StatePill(this);
    figures->addWidget(m_total, 0, Qt::AlignRight);
    figures->addWidget(m_pill, 0, Qt::AlignRight);
    // Takes up the spare height when a long name wraps, so the total and the pill stay at the top.
    figures->addStretch(1);
    header->addLayout(figures);
    column->addLayout(header);

    column->addWidget(new BrandGradientBar(1.5, this));

    m_logs = new ArchiveLogModel(this);
    m_list = new RowListView(QStringLiteral("Logs"), this);
    m_list->setModel(m_logs);
    // A view does not take ownership of its delegate; the list as parent is what deletes it.
    m_list->setItemDelegate(new ArchiveLogDelegate(m_list));
    // The rows are only for reading, and without focus the list cannot take the keyboard away from
    // the widget that has it.
    m_list->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_list, 1);

    auto *footer = new FooterBand(this);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 12, 16, 12);
    footerRow->addWidget(new BrandLabel(ArchiveTexts::total(), BrandFont::bodyBold(), BrandColor::text(), footer));
    footerRow->addStretch(1);
    m_footerTotal = new BrandLabel(QString(), BrandFont::bodyBold(), BrandColor::text(), footer);
    footerRow->addWidget(m_footerTotal);
    column->addWidget(footer);

    // Called once the children exist, so they are included in the repaint it asks for.
    followWindowAppearance();
}

void ArchiveSessionCard::setGroup(const ArchiveGroup &group)
{
    // Formatted once and shown twice, so the header and the footer cannot disagree.
    const QString total = ArchiveGroups::hoursMinutes(group.totalSeconds);
    m_name->setFullText(group.name);
    m_subtitle->setFullText(ArchiveTexts::detailSubtitle(group));
    m_total->setFullText(total);
    m_pill->setState(group.state);
    m_footerTotal->setFullText(total);
    // The model ignores a group equal to the one it holds, so showing the same session again does
    // not reset the list.
    m_logs->setGroup(group);
    setAccessibleName(group.name);
}

QStringList ArchiveSessionCard::headerTexts() const
{
    return {m_name->fullText(), m_subtitle->fullText(), m_total->fullText(), PipelineStates::label(m_pill->state())};
}

QString ArchiveSessionCard::footerTotal() const { return m_footerTotal->fullText(); }

void ArchiveSessionCard::changeEvent(QEvent *event)
{
    // A switch of the window's appearance arrives as a palette change.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        followWindowAppearance();
    CardFrame::changeEvent(event);
}

void ArchiveSessionCard::paintEvent(QPaintEvent *event)
{
    // Checked again before every paint: the card is painted before its children,
    // so they never draw a frame in the window's own appearance.
    followWindowAppearance();
    CardFrame::paintEvent(event);
}

void ArchiveSessionCard::followWindowAppearance()
{
    // Read from the parent and not from the card, whose own override would otherwise be taken for
    // the window's appearance and flipped at each call.
    const Appearance window = AppAppearance::at(parent());
    const Appearance opposite = window == Appearance::dark ? Appearance::light : Appearance::dark;
    // Ends the cycle with paintEvent: that method calls this one, and update() below schedules
    // another paint, so without this return the card would repaint endlessly. Both parts must
    // hold, the override present on the card and the resulting appearance the opposite one.
    if (property(AppAppearance::kOverrideProperty).isValid() && AppAppearance::at(this) == opposite)
        return;
    AppAppearance::setOverride(this, opposite);
    update();
    // Covers descendants at any depth. The pill and the footer band look up their colours while
    // painting, so a repaint is enough to recolour them.
    for (QWidget *child : findChildren<QWidget *>())
        child->update();
}
