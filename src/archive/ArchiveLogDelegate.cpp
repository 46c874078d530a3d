/*
 * Paints one log row from the outside in: the date takes a fixed column on the left, the duration
 * a column on the right, then the chips are stacked leftwards from the duration, and the
 * application name gets whatever width is left between. The horizontal positions are therefore
 * found in that order, each step handing its edge to the next. The texts come from ArchiveTexts
 * and the row itself from ArchiveLogModel.
 */
#include "archive/ArchiveLogDelegate.h"

#include "archive/ArchiveLogModel.h"
#include "archive/ArchiveTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPadX = 16;
constexpr int kPadY = 9;
constexpr qreal kSpacing = 10;
constexpr qreal kDateWidth = 90;
constexpr qreal kDurationWidth = 76;
constexpr qreal kChipPadX = 6;
constexpr qreal kChipPadY = 1;

// Fonts here are sized in whole pixels: 10 is the nearest to the chip's 9.5.
QFont chipFont() { return BrandFont::system(10, QFont::Bold); }

// Draws a chip ending at `right`; returns its left edge.
qreal drawChip(QPainter *painter, const QString &word, const QColor &color, qreal right, qreal centreY)
{
    const QFontMetricsF metrics(chipFont());
    // The capsule grows with the word: a word 30 wide in a font 12 high gives a box of 30 + 2 * 6
    // = 42 by 12 + 2 * 1 = 14, and half that height as radius makes the ends round.
    const QSizeF size(metrics.horizontalAdvance(word) + 2 * kChipPadX, metrics.height() + 2 * kChipPadY);
    const QRectF box(right - size.width(), centreY - size.height() / 2, size.width(), size.height());
    QColor fill = color;
    fill.setAlphaF(0.18f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter->setFont(chipFont());
    painter->setPen(color);
    painter->drawText(box, Qt::AlignCenter, word);
    return box.left();
}

} // namespace

int ArchiveLogDelegate::rowHeight()
{
    // The taller of the two fonts decides, since a row mixes both. Rounding up before the padding
    // keeps a height of 16.3 from being cut: 17 + 2 * 9 = 35.
    return int(std::ceil(std::max(QFontMetricsF(BrandFont::body()).height(), QFontMetricsF(BrandFont::bodyBold()).height())))
           + 2 * kPadY;
}

QStringList ArchiveLogDelegate::chips(bool billed, bool manual)
{
    QStringList out;
    if (billed)
        out << QStringLiteral("billed");
    if (manual)
        out << QStringLiteral("manual");
    return out;
}

QRectF ArchiveLogDelegate::durationBox(const QRectF &inner, const QString &text)
{
    // A text 40 wide still gets the 76 column and one 120 wide gets 120. The inner max keeps the
    // upper bound at or above the lower one, which std::clamp requires: in a box only 50 wide the
    // result is 76, reaching past the box's left edge.
    const qreal width = std::clamp(std::ceil(QFontMetricsF(BrandFont::bodyBold()).horizontalAdvance(text)),
                                   kDurationWidth, std::max(kDurationWidth, inner.width()));
    return QRectF(inner.right() - width, inner.top(), width, inner.height());
}

QSize ArchiveLogDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), rowHeight());
}

void ArchiveLogDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const ArchiveLogModel *>(index.model());
    if (!model || index.row() >= model->rowCount())
        return;
    // The model returns the log by value; binding it to a const reference keeps that copy alive
    // until the end of the method.
    const LogRow &log = model->log(index.row());
    const QWidget *where = option.widget;
    const QRectF row(option.rect);
    const QRectF inner = row.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    const qreal centreY = inner.center().y();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.row() + 1 < model->rowCount())
        painter->fillRect(QRectF(row.left() + kPadX, row.bottom() + 1 - 0.5, row.width() - 2 * kPadX, 0.5),
                          BrandColor::border().in(where));

    painter->setFont(BrandFont::body());
    painter->setPen(BrandColor::text().in(where));
    const QFontMetricsF body(BrandFont::body());
    painter->drawText(QRectF(inner.left(), inner.top(), kDateWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      body.elidedText(ArchiveTexts::logDate(log), Qt::ElideRight, kDateWidth));

    painter->setFont(BrandFont::bodyBold());
    const QString durationText = ArchiveTexts::logDuration(log);
    const QRectF duration = durationBox(inner, durationText);
    painter->drawText(duration, Qt::AlignRight | Qt::AlignVCenter, durationText);

    // Chips from the trailing side, so "billed" ends up before "manual".
    qreal right = duration.left() - kSpacing;
    const QStringList words = chips(log.billed.value_or(false), log.manual.value_or(false));
    // Runs backwards because each chip is placed by its right edge. With the duration starting at
    // 324, the first edge is 314; a "manual" chip 50 wide then begins at 264, so "billed" ends at
    // 254.
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        const QColor color = words.at(i) == QStringLiteral("billed") ? BrandColor::green() : BrandColor::blue();
        right = drawChip(painter, words.at(i), color, right, centreY) - kSpacing;
    }

    const qreal appLeft = inner.left() + kDateWidth + kSpacing;
    // A narrow row can leave the chips past the start of this column, so the width stops at 0
    // instead of going negative.
    const qreal appWidth = std::max<qreal>(0, right - appLeft);
    painter->setFont(BrandFont::body());
    painter->setPen(BrandColor::muted().in(where));
    painter->drawText(QRectF(appLeft, inner.top(), appWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      body.elidedText(ArchiveTexts::logApp(log), Qt::ElideRight, appWidth));
    painter->restore();
}
