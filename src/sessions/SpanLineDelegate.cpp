/*
 * Measures and paints one span as a rounded panel, straight from the SpanListModel behind the
 * index and not through its data() roles. Both sizeHint() and paint() take their text lines from
 * linesOf() and use the same padding constants, so a change to the layout in one has to be matched
 * in the other or text gets clipped. The badge appears only when AppBadge has a style for the
 * application; otherwise the text starts at the left padding.
 */
#include "sessions/SpanLineDelegate.h"

#include "engine/AppBadge.h"
#include "sessions/SpanListModel.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPad = 12;
constexpr int kGap = 8; // between two lines of the list
constexpr int kBadge = 30;
constexpr int kSpacing = 10;
constexpr int kLineSpacing = 2;

struct Line
{
    QString text;
    QFont font;
    // Held by address and turned into a real colour with in() only while painting, because that
    // depends on the widget being drawn.
    const AdaptiveColor *color;
};

QList<Line> linesOf(const SpanListModel &model, int row)
{
    const SessionSpans::Span &span = model.span(row);
    const QStringList texts = SpanListModel::lineTexts(span, model.sessionName());
    QList<Line> lines{{texts.first(), BrandFont::bodyBold(), &BrandColor::text()}};
    const bool project = SessionSpans::showsProjectLine(span, model.sessionName());
    // The first text is already in the list and the last is the duration, which paint() draws on
    // the right, so both are left out here. With four texts, only 1 and 2 are added. Position 1 is
    // the project line only when one is shown; otherwise it holds the times and takes the fainter
    // colour.
    for (int i = 1; i + 1 < texts.size(); ++i) {
        const bool isProject = project && i == 1;
        lines << Line{texts.at(i), BrandFont::small(), isProject ? &BrandColor::muted() : &BrandColor::hint()};
    }
    return lines;
}

int textHeight(const QList<Line> &lines)
{
    int height = 0;
    for (const Line &line : lines)
        height += QFontMetrics(line.font).height();
    // The spacing falls between lines only: three lines add 2 * 2 = 4 pixels.
    return height + kLineSpacing * int(lines.size() - 1);
}
} // namespace

QSize SpanLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The cast fails for other models, a proxy around SpanListModel included. Measuring then falls
    // back to the base class, while paint() draws nothing.
    const auto *model = qobject_cast<const SpanListModel *>(index.model());
    if (!model)
        return QStyledItemDelegate::sizeHint(option, index);
    const bool badge = AppBadge::style(model->span(index.row()).app).has_value();
    // The taller of badge and text decides. With a badge the result is at least 30 + 2 * 12 + 8 =
    // 62 pixels.
    const int content = std::max(badge ? kBadge : 0, textHeight(linesOf(*model, index.row())));
    return QSize(option.rect.width(), content + 2 * kPad + kGap);
}

void SpanLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const SpanListModel *>(index.model());
    if (!model)
        return;
    const QWidget *where = option.widget;
    const SessionSpans::Span &span = model->span(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The gap to the next line is part of the item's own height, so the panel stops 8 pixels short
    // of the item's bottom edge.
    const QRectF box = QRectF(option.rect).adjusted(0, 0, 0, -kGap);
    QPainterPath shape;
    shape.addRoundedRect(box, 8, 8);
    painter->fillPath(shape, BrandColor::panel2().in(where));

    const QRect content = option.rect.adjusted(kPad, kPad, -kPad, -kPad - kGap);
    int left = content.left();
    if (const std::optional<AppBadge::Style> style = AppBadge::style(span.app)) {
        QPainterPath badge;
        badge.addRoundedRect(QRectF(left, content.top(), kBadge, kBadge), 6, 6);
        painter->fillPath(badge, style->color);
        painter->setPen(Qt::white);
        painter->setFont(BrandFont::system(10, QFont::DemiBold));
        painter->drawText(QRect(left, content.top(), kBadge, kBadge), Qt::AlignCenter, style->code);
        left += kBadge + kSpacing;
    }
    const QStringList texts = SpanListModel::lineTexts(span, model->sessionName());
    painter->setFont(BrandFont::bodyBold());
    painter->setPen(BrandColor::text().in(where));
    const QString duration = texts.last();
    const int durationWidth = painter->fontMetrics().horizontalAdvance(duration);
    // QRect::right() is the last pixel inside the rectangle, so the extra 1 makes this one end
    // exactly at the content's right edge.
    painter->drawText(QRect(content.right() - durationWidth, content.top(), durationWidth + 1, content.height()),
                      Qt::AlignRight | Qt::AlignTop, duration);

    // The names are the user's and the files' text: drawn as they are, cut at the end.
    const int width = std::max(0, content.right() - durationWidth - kSpacing - left);
    int top = content.top();
    for (const Line &line : linesOf(*model, index.row())) {
        painter->setFont(line.font);
        painter->setPen(line.color->in(where));
        const QFontMetrics metrics(line.font);
        painter->drawText(QRect(left, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(line.text, Qt::ElideRight, width));
        top += metrics.height() + kLineSpacing;
    }
    painter->restore();
}
