/*
 * Paints one figure of the summary row by hand and tells the layout how much room it needs.
 * setFigure stores the texts and colour, refreshes the accessible name and asks for a repaint;
 * sizeHint and paintEvent then both work from the same fonts and spacing. The two have to add up
 * the same lines in the same order, or the text is cut off at the bottom. Width is left to the
 * layout, height is fixed by the fonts.
 */
#include "dashboard/SummaryFigure.h"

#include "kit/TabularText.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kSpacing = 3;
constexpr qreal kDot = 6;
}

SummaryFigure::SummaryFigure(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont SummaryFigure::labelFont()
{
    QFont font = BrandFont::system(10, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

QFont SummaryFigure::valueFont()
{
    return BrandFont::system(26, QFont::DemiBold);
}

void SummaryFigure::setFigure(const QString &value, const QString &label, const QColor &accent,
                              const std::optional<QString> &subtitle)
{
    // The height depends on whether there is a subtitle and not on its text, so the layout is
    // asked again only when one appears or goes. This must be read before m_subtitle is
    // overwritten. An empty but present subtitle still takes a line.
    const bool resized = subtitle.has_value() != m_subtitle.has_value();
    m_value = value;
    m_label = label;
    m_accent = accent;
    m_subtitle = subtitle;
    setAccessibleName(m_label + QStringLiteral(", ") + m_value + (m_subtitle ? QStringLiteral(", ") + *m_subtitle : QString()));
    if (resized)
        updateGeometry();
    update();
}

QSize SummaryFigure::sizeHint() const
{
    qreal h = QFontMetricsF(labelFont()).height() + kSpacing + QFontMetricsF(valueFont()).height();
    if (m_subtitle)
        h += kSpacing + QFontMetricsF(BrandFont::small()).height();
    // The wider of the value and the dotted label decides. The subtitle has no say in the width
    // and is elided when painted.
    const qreal w = std::max(TabularText::width(valueFont(), m_value),
                             kDot + 6 + QFontMetricsF(labelFont()).horizontalAdvance(m_label.toUpper()));
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

QSize SummaryFigure::minimumSizeHint() const
{
    return QSize(60, sizeHint().height());
}

void SummaryFigure::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF labelMetrics(labelFont());
    const QFontMetricsF valueMetrics(valueFont());
    qreal y = 0;

    painter.setPen(Qt::NoPen);
    painter.setBrush(m_accent);
    // Centres the dot on the label line: with a 14 px line its top is at (14 - 6) / 2 = 4.
    painter.drawEllipse(QRectF(0, y + (labelMetrics.height() - kDot) / 2, kDot, kDot));
    painter.setFont(labelFont());
    painter.setPen(BrandColor::muted().in(this));
    // Text drawn at a point sits on its baseline, so the ascent is added to the top of the line.
    painter.drawText(QPointF(kDot + 6, y + labelMetrics.ascent()),
                     labelMetrics.elidedText(m_label.toUpper(), Qt::ElideRight, width() - kDot - 6));
    y += labelMetrics.height() + kSpacing;

    painter.setFont(valueFont());
    painter.setPen(BrandColor::text().in(this));
    TabularText::draw(painter, QPointF(0, y + valueMetrics.ascent()), m_value);
    y += valueMetrics.height();

    if (m_subtitle) {
        const QFontMetricsF small(BrandFont::small());
        painter.setFont(BrandFont::small());
        painter.setPen(BrandColor::muted().in(this));
        // The gap above the subtitle is added here, not after the value, so it exists only with a
        // subtitle, as in sizeHint.
        painter.drawText(QPointF(0, y + kSpacing + small.ascent()),
                         small.elidedText(*m_subtitle, Qt::ElideRight, width()));
    }
}
