/*
 * Measures and draws text in which each digit fills a cell as wide as the widest of 0 to 9. draw()
 * takes its font from the painter, so that font must be set first and be the one given to width().
 */
#include "kit/TabularText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace TabularText {

namespace {

qreal digitWidth(const QFontMetricsF &metrics)
{
    qreal widest = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(d)));
    return widest;
}

} // namespace

qreal width(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    const qreal cell = digitWidth(metrics);
    qreal total = 0;
    for (const QChar c : text)
        total += c.isDigit() ? cell : metrics.horizontalAdvance(c);
    return total;
}

void draw(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const QFontMetricsF metrics(painter.font());
    const qreal cell = digitWidth(metrics);
    qreal x = baseline.x();
    QString run;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        painter.drawText(QPointF(x, baseline.y()), run);
        x += metrics.horizontalAdvance(run);
        run.clear();
    };
    for (const QChar c : text) {
        if (!c.isDigit()) {
            run.append(c);
            continue;
        }
        // Text collected before the digit has to be drawn first, because flushing also moves x to
        // where the digit's cell begins.
        flush();
        const qreal advance = metrics.horizontalAdvance(c);
        // Centres the digit in its cell: an advance of 6 in a cell of 8 shifts it by 1.
        painter.drawText(QPointF(x + (cell - advance) / 2, baseline.y()), QString(c));
        x += cell;
    }
    flush();
}

} // namespace TabularText
