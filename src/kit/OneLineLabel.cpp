/*
 * Shows one line of text that passes through three forms: as given, flattened to one line, and cut
 * to the width. fit() alone decides the drawn font, the cut, the shown text and the tooltip, and
 * painting only uses those results. So whatever changes the text, width, font, elide mode or
 * shrink limit has to end in fit(), while ink and alignment need just a repaint.
 */
#include "kit/OneLineLabel.h"

#include "kit/PlainText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

bool isBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}
} // namespace

OneLineLabel::OneLineLabel(const QString &text, const QFont &font, Ink ink, QWidget *parent)
    : QWidget(parent), m_ink(ink)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(text);
}

QString OneLineLabel::flattened(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isBreak(c)) {
            line.append(c);
            continue;
        }
        // Skipping the line feed of a pair makes "a\r\nb" into "a b" with one space.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        line.append(u' ');
    }
    return line;
}

void OneLineLabel::setText(const QString &text)
{
    // The line is null only before the first call, so a label built with an empty text still gets
    // through to be set up.
    if (text == m_text && !m_line.isNull())
        return;
    m_text = text;
    m_line = flattened(text);
    if (m_line.isNull())
        m_line = QLatin1String("");
    setAccessibleName(m_line);
    updateGeometry();
    fit();
}

void OneLineLabel::setInk(Ink ink)
{
    m_ink = ink;
    update();
}

void OneLineLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void OneLineLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elide = mode;
    fit();
}

void OneLineLabel::setShrinkToFit(qreal leastShare)
{
    m_leastShare = std::clamp(leastShare, 0.0, 1.0);
    updateGeometry();
    fit();
}

// The font is chosen first because the needed width, the cut and the elided text are all measured
// in it. The tooltip comes from the text as given, so it keeps the line breaks, and it is cleared
// once the text fits; a tooltip set from outside does not survive this.
void OneLineLabel::fit()
{
    // Worked out when the text or the width changes, never while painting; a text that
    // fits in the label's own font, as most do, costs no measuring once it is known.
    const int room = contentsRect().width();
    m_shownFont = shrunk(room);
    const bool ownFont = m_shownFont == font();
    // The cached width is for the label's own font; a shrunk font is measured afresh.
    const int needed = ownFont ? m_advance.rounded(m_line, font()) : QFontMetrics(m_shownFont).horizontalAdvance(m_line);
    m_cut = needed > room;
    m_shown = m_cut ? QFontMetrics(m_shownFont).elidedText(m_line, m_elide, room) : m_line;
    setCutTip(m_cut ? PlainText::forAutoText(m_text) : QString());
    update();
}

void OneLineLabel::setCutTip(const QString &tip)
{
    if (tip != toolTip())
        setToolTip(tip);
}

QFont OneLineLabel::shrunk(int room) const
{
    QFont f = font();
    const qreal full = m_advance.of(m_line, f);
    // A font sized in points reports a pixel size of -1, so the unit in use is found here and kept
    // throughout.
    const bool pixels = f.pixelSize() > 0;
    const qreal size = pixels ? f.pixelSize() : f.pointSizeF();
    if (m_leastShare <= 0 || full <= room || full <= 0 || size <= 0)
        return f;
    // In proportion to the room, as far as the floor; widths do not scale exactly
    // with the size, so the last step is found by trying.
    const qreal floor = pixels ? std::max(1.0, std::ceil(size * m_leastShare)) : size * m_leastShare;
    const qreal step = pixels ? 1.0 : 0.5;
    // At 10 pt with a share of 0.6, a text 200 px wide in 150 px of room starts at 10 * 150 / 200
    // = 7.5 pt, then tries 7, 6.5 and 6 while it is still too wide. What does not fit at the floor
    // is left for fit() to cut.
    qreal shown = std::max(floor, std::floor(size * std::max(room, 0) / full / step) * step);
    const auto apply = [&f, pixels](qreal s) { pixels ? f.setPixelSize(int(s)) : f.setPointSizeF(s); };
    apply(shown);
    while (shown - step >= floor && QFontMetricsF(f).horizontalAdvance(m_line) > room)
        apply(shown -= step);
    return f;
}

// Measured in the label's own font, not the shrunk one, so shrinking never lowers the width asked
// of the layout.
QSize OneLineLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return {m_advance.rounded(m_line, font()) + 1 + m.left() + m.right(), fm.height() + m.top() + m.bottom()};
}

QSize OneLineLabel::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    // Without eliding the label asks for its full width; otherwise it may narrow to a few
    // characters, or to the whole text if that is shorter.
    const int least = m_elide == Qt::ElideNone ? sizeHint().width()
                                               : std::min(sizeHint().width(), m_least.rounded(QStringLiteral("Wm…"), font()));
    return {least, fm.height() + m.top() + m.bottom()};
}

void OneLineLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit();
}

void OneLineLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        fit();
    }
}

void OneLineLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(m_shownFont);
    p.setPen(m_ink.in(this));
    p.drawText(contentsRect(), int(m_alignment) | Qt::TextSingleLine, m_shown);
}
