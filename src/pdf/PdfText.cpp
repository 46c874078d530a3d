/*
 * Computes positions for single lines and wrapped blocks of text, in points, and returns them as
 * Placed records for a painter to draw later. Both kinds are measured against one shared 72-dpi
 * device, so their widths agree with each other. Single lines are cut to the box width; blocks are
 * laid out completely first and then reduced to the lines that fit the height.
 */
#include "pdf/PdfText.h"

#include "style/BrandFont.h"

#include <QImage>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace PdfText {

namespace {

// Metrics as a 72-dpi page sees them, so one point is one unit.
QPaintDevice *pageDevice()
{
    // The image only lends its resolution to the measuring; being static, its address stays valid
    // after the call.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835); // 72.009 dpi, which Qt rounds to 72
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// QTextLayout breaks lines only at Unicode separators; the notes and addresses
// arrive with plain line feeds.
QString withLineSeparators(QString text)
{
    // The pair has to go first: replaced one at a time, "\r\n" would become two separators and add
    // an empty line.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// The line shortened until it and "…" fit the width together.
QString withEllipsis(QString text, const QFontMetricsF &fm, double width)
{
    const QString ellipsis(QChar(0x2026));
    // Text and ellipsis are measured as one string, and a surrogate pair is removed whole so no
    // half character remains. If even the ellipsis is too wide, it is returned alone.
    while (!text.isEmpty() && fm.horizontalAdvance(text + ellipsis) > width) {
        text.chop(text.size() > 1 && text.back().isLowSurrogate() ? 2 : 1);
    }
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text + ellipsis;
}

QString lineText(const QString &laidOut, const QTextLine &line)
{
    // The line's offsets count in the converted text, so laidOut has to be the string the layout
    // was given, not the caller's original.
    QString text = laidOut.mid(line.textStart(), line.textLength());
    while (!text.isEmpty()
           && (text.back() == QChar::LineSeparator || text.back() == QChar::ParagraphSeparator))
        text.chop(1);
    return text;
}

} // namespace

QFont font(double points, QFont::Weight weight)
{
    QFont f = BrandFont::system(12, weight);
    f.setPointSizeF(points);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // Contextual alternates (a colon or hyphen between digits) have no character of
    // their own, so a PDF reader could not find them in a search.
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return f;
}

QFontMetricsF metrics(const QFont &f)
{
    return QFontMetricsF(f, pageDevice());
}

std::optional<Placed> drawTextLine(const LineSpec &spec)
{
    if (spec.text.isEmpty())
        return std::nullopt;
    const QFontMetricsF fm = metrics(spec.font);
    QString shown = spec.text;
    if (fm.horizontalAdvance(shown) > spec.box.width()) {
        const QString cut = fm.elidedText(shown, Qt::ElideRight, spec.box.width());
        if (!cut.isEmpty())
            shown = cut;
    }
    // Measured again after a cut, so that alignment uses the width really drawn: 40 points against
    // a right edge of 562 start at x 522.
    const double width = fm.horizontalAdvance(shown);
    double x = spec.box.left();
    if (spec.align == Align::Right)
        x = spec.box.right() - width;
    else if (spec.align == Align::Center)
        x = spec.box.center().x() - width / 2;
    const double top = spec.box.top() + spec.lineOffset;
    return Placed{shown, spec.font, spec.color, QPointF(x, top + fm.ascent()),
                  QRectF(x, top, width, fm.ascent() + fm.descent())};
}

double Block::drawnHeight() const
{
    return std::min(boxHeight, suggestedHeight);
}

Block drawTextBlock(const BlockSpec &spec)
{
    Block block;
    block.boxHeight = spec.box.height();
    if (spec.text.isEmpty())
        return block;

    const QString text = withLineSeparators(spec.text);
    QTextLayout layout(text, spec.font, pageDevice());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    const QFontMetricsF fm = metrics(spec.font);
    // A QTextLine refers back into its layout, so the rows are usable only while the layout lives.
    struct Row { QTextLine line; double top; double height; };
    QList<Row> rows;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Leading has to be switched on before height() is read, or it would be missing from the
        // row height.
        line.setLeadingIncluded(true);
        line.setLineWidth(spec.box.width());
        const double height = spec.lineHeight.value_or(line.height());
        line.setPosition(QPointF(0, y));
        rows.append(Row{line, y, height});
        y += height;
    }
    layout.endLayout();
    block.suggestedHeight = y;

    const double room = block.drawnHeight();
    for (const Row &row : rows) {
        // In a 60-point box with 18-point rows, the third ends at 54 and is drawn, while a fourth
        // would end at 72 and stops the loop; the small tolerance absorbs rounding in the summed
        // heights.
        if (row.top + row.height > room + 1e-6)
            break; // only whole lines are drawn
        // A fixed line height keeps the glyphs on the line's floor, as a line of
        // natural height has them.
        const double baseline = spec.lineHeight ? row.top + row.height - fm.descent()
                                                : row.top + row.line.ascent();
        const double x = spec.box.left() + row.line.x();
        const QString shown = lineText(text, row.line);
        block.lines.append(Placed{shown, spec.font, spec.color,
                                  QPointF(x, spec.box.top() + baseline),
                                  QRectF(x, spec.box.top() + baseline - fm.ascent(),
                                         row.line.naturalTextWidth(), fm.ascent() + fm.descent())});
    }
    // With no line drawn there is nothing to carry the mark, even though the text was cut.
    if (spec.markCut && !block.lines.isEmpty() && block.lines.size() < rows.size()) {
        Placed &last = block.lines.last();
        last.text = withEllipsis(last.text, fm, spec.box.right() - last.bounds.left());
        last.bounds.setWidth(fm.horizontalAdvance(last.text));
    }
    return block;
}

}
