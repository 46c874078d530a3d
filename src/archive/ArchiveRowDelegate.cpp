/*
 * Paints one session row by fixing both ends first: the state glyph on the left and the total on
 * the right, with the name and subtitle sharing the width between them. ArchiveListModel supplies
 * the group and whether it is selected; the view's option supplies the hover state. The height
 * from rowHeight and the rectangles in paint use the same paddings, fonts and row gap, so a change
 * to one has to be made in the other.
 */
#include "archive/ArchiveRowDelegate.h"

#include "archive/ArchiveListModel.h"
#include "archive/ArchiveTexts.h"
#include "kit/FocusRing.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 9;
constexpr int kSpacing = 10;
constexpr int kGlyphWidth = 14;
constexpr int kMinimumGap = 8;

QFont glyphFont() { return BrandFont::system(13, QFont::Bold); }

} // namespace

int ArchiveRowDelegate::rowHeight()
{
    // Two lines of text with 2 between them. Heights of 16 and 13 make 31, and with the padding of
    // 2 * 9 and the row gap of 2 the row is 51 high.
    const qreal texts = QFontMetricsF(BrandFont::bodyBold()).height() + 2 + QFontMetricsF(BrandFont::caption()).height();
    return int(std::ceil(texts)) + 2 * kPadY + kRowGap;
}

QSize ArchiveRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), rowHeight());
}

void ArchiveRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const ArchiveListModel *>(index.model());
    if (!model || index.row() >= model->rowCount())
        return;
    const ArchiveGroup &group = model->group(index.row());
    const QWidget *where = option.widget;
    // Asked of the model and not read from the option's selected state, so the highlight follows
    // the model's selection.
    const bool selected = index.data(ArchiveListModel::SelectedRole).toBool();
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    // The gap is taken off the bottom, so the background and the texts stay clear of the next row
    // although the item's rectangle includes it.
    const QRectF row = QRectF(option.rect).adjusted(0, 0, 0, -kRowGap);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(row, 6, 6);
    if (selected) {
        painter->fillPath(background, BrandColor::panel2().in(where));
    } else if (hovering) {
        QColor hover = BrandColor::panel().in(where);
        hover.setAlphaF(0.6f);
        painter->fillPath(background, hover);
    }

    // Comes after the background and before the texts, so the background cannot cover it and it
    // cannot cover the texts.
    FocusRing::paintRow(*painter, option, row, 6);

    const QRectF inner = row.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    painter->setFont(glyphFont());
    painter->setPen(PipelineStates::color(group.state, where));
    painter->drawText(QRectF(inner.left(), inner.top(), kGlyphWidth, inner.height()), Qt::AlignCenter,
                      PipelineStates::glyph(group.state));

    const QString total = ArchiveGroups::hoursMinutes(group.totalSeconds);
    const QFontMetricsF bold(BrandFont::bodyBold());
    // The total is measured in full and never shortened; the name and subtitle give way to it.
    const qreal totalWidth = bold.horizontalAdvance(total);
    painter->setFont(BrandFont::bodyBold());
    painter->setPen(BrandColor::text().in(where));
    painter->drawText(QRectF(inner.right() - totalWidth, inner.top(), totalWidth, inner.height()),
                      Qt::AlignRight | Qt::AlignVCenter, total);

    const qreal textLeft = inner.left() + kGlyphWidth + kSpacing;
    // In a row 300 wide the inner box runs from 12 to 288. With a total 60 wide the text starts at
    // 12 + 14 + 10 = 36 and gets 288 - 60 - 8 - 36 = 184. A row too narrow for that gets 0, not a
    // negative width.
    const qreal textWidth = std::max<qreal>(0, inner.right() - totalWidth - kMinimumGap - textLeft);
    const QFontMetricsF caption(BrandFont::caption());
    const qreal nameHeight = bold.height();
    // Centres name and subtitle as one block. The 2 between them has to match the 2 in rowHeight.
    const qreal top = inner.center().y() - (nameHeight + 2 + caption.height()) / 2;
    // The painter still has the bold font set for the total, which is also the one the name is
    // measured and elided with.
    painter->setPen(selected ? BrandColor::amber() : BrandColor::text().in(where));
    painter->drawText(QRectF(textLeft, top, textWidth, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      bold.elidedText(group.name, Qt::ElideRight, textWidth));
    QColor subtitleColor = BrandColor::amber();
    subtitleColor.setAlphaF(0.85f);
    painter->setFont(BrandFont::caption());
    painter->setPen(selected ? subtitleColor : BrandColor::muted().in(where));
    painter->drawText(QRectF(textLeft, top + nameHeight + 2, textWidth, caption.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      caption.elidedText(ArchiveTexts::rowSubtitle(group), Qt::ElideRight, textWidth));
    painter->restore();
}
