/*
 * Paints a session chip from a Look whose texts are ready beforehand. Both ways of making a Look
 * end in the one that takes an InboxRow, so a session's details come out the same from either.
 * paint() works from the background up: fill, badge column, dot, two lines of text, then outline
 * and focus ring. dragPreview() runs the same paint() into a pixmap and adds the count.
 */
#include "projects/ChipPainter.h"

#include "kit/OneLineLabel.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace ChipPainter {
namespace {
constexpr int kBadgeWidth = 40;

QFont countFont()
{
    QFont f = BrandFont::small();
    f.setWeight(QFont::Bold);
    return f;
}

// Leaves 7 at each side of the number and 2 above and below. The lift and the drawn pill both
// measure with this, so they agree on the height.
QSize countPill(qsizetype count)
{
    const QFontMetrics fm(countFont());
    return {fm.horizontalAdvance(QString::number(count)) + 14, fm.height() + 4};
}

void paintDetail(QPainter &p, const QRect &line, const Look &look, const QWidget *where)
{
    const QFontMetrics fm(BrandFont::small());
    p.setFont(BrandFont::small());
    p.setPen(BrandColor::muted().in(where));
    // x moves along the line past each item drawn, so the pin closes up to the duration when
    // "billed" is absent.
    int x = line.left();
    p.drawText(QRect(x, line.top(), line.right() - x, line.height()), Qt::AlignLeft | Qt::AlignVCenter, look.duration);
    x += fm.horizontalAdvance(look.duration) + 6;
    if (look.billed) {
        const QString billed = u"billed"_s;
        p.setPen(BrandColor::green());
        p.drawText(QRect(x, line.top(), line.right() - x, line.height()), Qt::AlignLeft | Qt::AlignVCenter, billed);
        x += fm.horizontalAdvance(billed) + 6;
    }
    if (look.sticky)
        SymbolIcon::paint(p, u"pin.fill"_s, QRectF(x, line.top() + (line.height() - 8) / 2.0, 8, 8),
                          BrandColor::hint().in(where));
}
} // namespace

Look Look::of(const SessionSummary &summary, bool billed, bool sticky, bool selected)
{
    return of(InboxRow::of(summary, billed, sticky), selected);
}

Look Look::of(const InboxRow &row, bool selected)
{
    Look look;
    look.name = OneLineLabel::flattened(row.summary.name);
    look.duration = row.duration;
    look.badge = row.badge;
    look.billed = row.billed;
    look.sticky = row.sticky;
    look.selected = selected;
    return look;
}

void paint(QPainter &p, const QRect &rect, const Look &look, const QWidget *where)
{
    p.save();
    p.translate(rect.topLeft());
    const int width = rect.width();
    const int height = rect.height();
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a unit because a stroke is centred on its path: on the rect's very edge, half
    // of the outline would fall outside.
    const QRectF box = QRectF(0, 0, width, height).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    QColor fill = look.selected ? BrandColor::blue() : BrandColor::panel2().in(where);
    if (look.selected)
        fill.setAlphaF(0.14);
    p.fillPath(shape, fill);

    int right = width;
    if (look.badge) {
        // The clip gives the square column the chip's rounded right corners; the inner save and
        // restore end it before the text is drawn.
        p.save();
        p.setClipPath(shape);
        const QRect column(width - kBadgeWidth, 0, kBadgeWidth, height);
        p.fillRect(column, look.badge->color);
        p.setFont(BrandFont::system(11, QFont::DemiBold));
        p.setPen(Qt::white);
        p.drawText(column, Qt::AlignCenter, look.badge->code);
        p.restore();
        right -= kBadgeWidth;
    }

    p.setPen(Qt::NoPen);
    p.setBrush(look.billed ? BrandColor::green() : BrandColor::blue());
    p.drawEllipse(QPointF(10 + 2.5, height / 2.0), 2.5, 2.5);

    // The dot spans 10 to 15 and a gap of 8 follows, so text starts at 23. In a chip 240 wide with
    // a badge, right is 200 and textRight 186, which leaves the name 163 before it is elided.
    const int textLeft = 10 + 5 + 8;
    const int textRight = right - 10 - 4;
    const QFont nameFont = BrandFont::bodyBold();
    const QFontMetrics nameMetrics(nameFont);
    const int smallHeight = QFontMetrics(BrandFont::small()).height();
    // Centres both lines and the 1 between them as one block. With a height of 44 and lines of 17
    // and 14, top is 6 and the detail line starts at 24.
    const int top = (height - nameMetrics.height() - 1 - smallHeight) / 2;
    p.setFont(nameFont);
    p.setPen(BrandColor::text().in(where));
    p.drawText(QRect(textLeft, top, textRight - textLeft, nameMetrics.height()), Qt::AlignLeft | Qt::TextSingleLine,
               nameMetrics.elidedText(look.name, Qt::ElideRight, textRight - textLeft));
    paintDetail(p, QRect(textLeft, top + nameMetrics.height() + 1, textRight - textLeft, smallHeight), look, where);

    p.setBrush(Qt::NoBrush);
    if (look.selected)
        p.setPen(QPen(BrandColor::blue(), 1.2));
    else if (look.hovered)
        p.setPen(QPen(BrandColor::muted().in(where), 0.75));
    else
        p.setPen(QPen(BrandColor::border().in(where), 0.5));
    // Drawn after the badge column, which would otherwise cover the outline on the right.
    p.drawPath(shape);
    if (look.focused) {
        QColor ring = BrandColor::blue();
        ring.setAlphaF(0.6);
        p.setPen(QPen(ring, 1.5));
        // One unit inside the outline, with the radius cut from 6 to 5 so that the corners stay
        // parallel.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    }
    p.restore();
}

// One name gives 0; two or more, with a pill 18 high, give 26.
int previewLift(qsizetype count)
{
    return count > 1 ? 8 + countPill(count).height() : 0;
}

QPixmap dragPreview(const Look &look, QSize size, qsizetype count, qreal dpr, const QWidget *where)
{
    // Room above and to the right for the badge, which sits 8 past the corner.
    const int extra = previewLift(count);
    // Sized in device pixels but painted in logical units: a 200 by 40 chip with a lift of 26 at a
    // ratio of 2 needs 452 by 132 pixels.
    QPixmap pixmap(QSize(size.width() + extra, size.height() + extra) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined, so the area round the chip has to be cleared.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setOpacity(0.95);
    Look dragged = look;
    // Focus and hover belong to the chip left in place, so the dragged copy drops them but keeps
    // its selected look.
    dragged.focused = false;
    dragged.hovered = false;
    paint(p, QRect(QPoint(0, extra), size), dragged, where);
    p.setOpacity(1.0);
    if (count > 1) {
        const QSize badge = countPill(count);
        const QRectF pill(size.width() + extra - badge.width(), 0, badge.width(), badge.height());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::blue());
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setPen(Qt::white);
        p.setFont(countFont());
        p.drawText(pill, Qt::AlignCenter, QString::number(count));
    }
    return pixmap;
}

} // namespace ChipPainter
