/*
 * Lays keyword capsules out in wrapping rows and paints them. Nothing is cached: the height
 * reported to the parent layout and the painting both measure the chips anew and run them through
 * the same flow function, so the rows drawn match the height asked for. New keywords therefore
 * need a geometry update as well as a repaint.
 */
#include "projects/KeywordChipFlow.h"

#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr qreal kSpacing = 6;
constexpr qreal kPadX = 7;
constexpr qreal kPadY = 3;
}

KeywordChipFlow::Placed KeywordChipFlow::flow(const QList<QSizeF> &sizes, qreal spacing, qreal width)
{
    Placed placed;
    qreal x = 0;
    qreal y = 0;
    qreal rowHeight = 0;
    for (const QSizeF &size : sizes) {
        // With spacing 6 and width 100, a 60 wide item leaves x at 66; a 50 wide one would reach
        // 116, so it starts the next row. Testing x > 0 stops a too wide first item from opening
        // an empty row above itself.
        if (x > 0 && x + size.width() > width) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        placed.rects.append(QRectF(QPointF(x, y), size));
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    // Without items the height is 0; the width is the one passed in, not that of the widest row.
    placed.size = QSizeF(width, sizes.isEmpty() ? 0 : y + rowHeight);
    return placed;
}

KeywordChipFlow::KeywordChipFlow(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(BrandFont::small());
}

void KeywordChipFlow::setKeywords(const QStringList &keywords)
{
    if (keywords == m_keywords)
        return;
    m_keywords = keywords;
    setAccessibleName(keywords.join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

QList<QSizeF> KeywordChipFlow::chipSizes() const
{
    const QFontMetricsF metrics(font());
    QList<QSizeF> sizes;
    // Rounded up before padding so the text fits: an advance of 41.3 gives 42 + 14 = 56.
    for (const QString &keyword : m_keywords)
        sizes.append(QSizeF(std::ceil(metrics.horizontalAdvance(keyword)) + 2 * kPadX,
                            std::ceil(metrics.height()) + 2 * kPadY));
    return sizes;
}

int KeywordChipFlow::heightForWidth(int width) const
{
    return int(std::ceil(flow(chipSizes(), kSpacing, width).size.height()));
}

QSize KeywordChipFlow::sizeHint() const
{
    return QSize(200, heightForWidth(200));
}

QSize KeywordChipFlow::minimumSizeHint() const
{
    return QSize(0, 0);
}

void KeywordChipFlow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    const Placed placed = flow(chipSizes(), kSpacing, width());
    for (int i = 0; i < placed.rects.size(); ++i) {
        // Inset by half the 0.5 pen, so the outline stays inside the chip's rectangle.
        const QRectF chip = placed.rects.at(i).adjusted(0.25, 0.25, -0.25, -0.25);
        QPainterPath capsule;
        capsule.addRoundedRect(chip, chip.height() / 2, chip.height() / 2);
        p.fillPath(capsule, BrandColor::panel().in(this));
        p.strokePath(capsule, QPen(BrandColor::border().in(this), 0.5));
        p.setPen(BrandColor::text().in(this));
        p.drawText(placed.rects.at(i), Qt::AlignCenter, m_keywords.at(i));
    }
}
