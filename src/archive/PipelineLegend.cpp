/*
 * Lays out and paints a wrapping strip of glyph and caption pairs, one for each pipeline state
 * given to the constructor. Sizing and painting both go through entryRects, so the height reported
 * to the layout and the boxes drawn agree for the same width. The state list is set once and is
 * the only data kept; rectangles are worked out again on each call.
 */
#include "archive/PipelineLegend.h"

#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 8;
constexpr qreal kEntryGap = 14;
constexpr qreal kGlyphGap = 5;

QFont glyphFont() { return BrandFont::system(11, QFont::Bold); }

// The taller of the two fonts sets the row height, rounded up, so glyph and caption both fit in
// one box.
qreal lineHeight()
{
    return std::ceil(std::max(QFontMetricsF(glyphFont()).height(), QFontMetricsF(BrandFont::caption()).height()));
}

} // namespace

PipelineLegend::PipelineLegend(QList<PipelineState> states, QWidget *parent)
    : QWidget(parent), m_states(std::move(states))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag in the size policy, layouts would not ask heightForWidth, and wrapped rows
    // could be cut off.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The entries are painted, not child widgets, so this name is what gives a screen reader their
    // text.
    setAccessibleName(labels().join(QStringLiteral(", ")));
}

QStringList PipelineLegend::labels() const
{
    QStringList out;
    for (PipelineState state : m_states)
        out << PipelineStates::label(state);
    return out;
}

// Returns one box for each state in the same order; paintEvent relies on that when it indexes both
// lists together.
QList<QRectF> PipelineLegend::entryRects(int width) const
{
    const QFontMetricsF glyphs(glyphFont());
    const QFontMetricsF captions(BrandFont::caption());
    QList<QRectF> rects;
    qreal x = kPadX;
    qreal y = kPadY;
    for (PipelineState state : m_states) {
        const qreal w = glyphs.horizontalAdvance(PipelineStates::glyph(state)) + kGlyphGap
                        + captions.horizontalAdvance(PipelineStates::label(state)) + 1;
        // At width 320 the right limit is 308: a 70 px entry at x 250 would end at 320, so it
        // moves to x 12 on the next row. The first test keeps a too wide entry from leaving an
        // empty row before it.
        if (x > kPadX && x + w > width - kPadX) {
            x = kPadX;
            y += lineHeight() + 4;
        }
        rects.append(QRectF(x, y, w, lineHeight()));
        x += w + kEntryGap;
    }
    return rects;
}

int PipelineLegend::heightForWidth(int width) const
{
    const QList<QRectF> rects = entryRects(width);
    // The last box's bottom already includes the top padding, so one row and an empty list both
    // give the line height plus 16.
    return int(std::ceil(rects.isEmpty() ? lineHeight() + kPadY : rects.constLast().bottom())) + kPadY;
}

QSize PipelineLegend::sizeHint() const
{
    return QSize(320, heightForWidth(320));
}

QSize PipelineLegend::minimumSizeHint() const
{
    return QSize(0, heightForWidth(320));
}

void PipelineLegend::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), BrandColor::panel().in(this));
    p.fillRect(QRectF(0, 0, width(), 0.5), BrandColor::border().in(this));

    const QFontMetricsF glyphs(glyphFont());
    const QList<QRectF> rects = entryRects(width());
    for (qsizetype i = 0; i < m_states.size(); ++i) {
        const PipelineState state = m_states.at(i);
        const QRectF box = rects.at(i);
        const QString glyph = PipelineStates::glyph(state);
        p.setFont(glyphFont());
        p.setPen(PipelineStates::color(state, this));
        const qreal glyphWidth = glyphs.horizontalAdvance(glyph);
        p.drawText(QRectF(box.left(), box.top(), glyphWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter, glyph);
        p.setFont(BrandFont::caption());
        p.setPen(BrandColor::muted().in(this));
        p.drawText(box.adjusted(glyphWidth + kGlyphGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   PipelineStates::label(state));
    }
}
