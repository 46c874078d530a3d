#include "kit/BrandLabel.h"
#include "kit/WrappedText.h"

#include <QEvent>
#include <QPainter>

BrandLabel::BrandLabel(const QString &text, const QFont &font, AdaptiveColor color, QWidget *parent)
    : QLabel(parent)
    , m_color(std::move(color))
{
    setTextFormat(Qt::PlainText); // names come from outside
    setFont(font);
    setFullText(text);
    applyColor();
}

AdaptiveColor BrandLabel::steady(const QColor &color)
{
    return AdaptiveColor(color.name(), color, color);
}

void BrandLabel::setColor(AdaptiveColor color, qreal opacity)
{
    m_color = std::move(color);
    m_opacity = opacity;
    applyColor();
    update();
}

void BrandLabel::setMarkup(WrappedText::Markup markup)
{
    m_markup = markup;
    forgetMeasures();
    setAccessibleName(WrappedText::plain(m_full, markup));
    updateGeometry();
    update();
}

void BrandLabel::setFullText(const QString &text)
{
    m_full = text;
    setText(text);
    setAccessibleName(WrappedText::plain(text, m_markup));
    updateGeometry();
}

namespace {
// A wrapped label's preferred width: a comfortable line, or less for a short text.
constexpr int kPreferredLineChars = 80;
// Its least width, whatever its text: a long word breaks rather than widening the pane.
constexpr int kLeastLineChars = 8;
}

bool BrandLabel::hasHeightForWidth() const
{
    return wraps() || QLabel::hasHeightForWidth();
}

int BrandLabel::heightForWidth(int width) const
{
    if (!wraps())
        return QLabel::heightForWidth(width);
    // Layouts ask at the width of the cell, which a capped label never takes.
    const QMargins m = contentsMargins();
    const int inner = std::min(width, maximumWidth()) - m.left() - m.right();
    return measuredHeight(inner) + m.top() + m.bottom();
}

QSize BrandLabel::sizeHint() const
{
    if (wraps()) {
        const QMargins m = contentsMargins();
        const int line = std::min(measuredNaturalWidth(), fontMetrics().averageCharWidth() * kPreferredLineChars);
        const int width = std::min(line + m.left() + m.right(), maximumWidth());
        return {width, heightForWidth(width)};
    }
    return QLabel::sizeHint();
}

QSize BrandLabel::minimumSizeHint() const
{
    if (wraps()) {
        // One line high: a scroll area would take a word-per-line height as the least
        // height of its whole page. Layouts give the real height from heightForWidth.
        const QMargins m = contentsMargins();
        const int line = std::min(measuredNaturalWidth(), fontMetrics().averageCharWidth() * kLeastLineChars);
        return {std::min(line + m.left() + m.right(), maximumWidth()), fontMetrics().height() + m.top() + m.bottom()};
    }
    return QLabel::minimumSizeHint();
}

void BrandLabel::forgetMeasures() const
{
    m_measures = Measures{text(), -1, {}};
}

int BrandLabel::measuredHeight(int width) const
{
    // QLabel::setText is not ours to override: the text itself tells a change.
    if (m_measures.text != text())
        forgetMeasures();
    for (const auto &[w, h] : std::as_const(m_measures.heights)) {
        if (w == width)
            return h;
    }
    const int height = WrappedText::height(text(), font(), width, m_markup);
    // A few widths cover a layout pass and a resize's steps.
    constexpr qsizetype kKeptWidths = 4;
    if (m_measures.heights.size() == kKeptWidths)
        m_measures.heights.removeFirst();
    m_measures.heights.append({width, height});
    return height;
}

int BrandLabel::measuredNaturalWidth() const
{
    if (m_measures.text != text())
        forgetMeasures();
    if (m_measures.naturalWidth < 0)
        m_measures.naturalWidth = WrappedText::naturalWidth(text(), font(), m_markup);
    return m_measures.naturalWidth;
}

void BrandLabel::applyColor()
{
    QColor color = m_color.in(this);
    color.setAlphaF(color.alphaF() * m_opacity);
    if (palette().color(QPalette::WindowText) == color)
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void BrandLabel::paintEvent(QPaintEvent *event)
{
    applyColor();
    if (wraps()) {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        WrappedText::draw(p, contentsRect(), text(), font(), alignment(), m_markup);
        return;
    }
    QLabel::paintEvent(event);
}

void BrandLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColor();
    if (event->type() == QEvent::FontChange)
        forgetMeasures();
    QLabel::changeEvent(event);
}
