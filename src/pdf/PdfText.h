#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

// Text placement on a page measured in points (top-down y). The two helpers only
// work out where each line goes; the page painter draws what they return, so the
// geometry can be checked without reading a PDF back.
namespace PdfText {

enum class Align { Left, Center, Right };

// The page face (Inter, or the desktop's sans-serif) at a size in points, measured
// as on a 72-dpi page. Unhinted, so widths do not depend on the device.
QFont font(double points, QFont::Weight weight = QFont::Normal);
QFontMetricsF metrics(const QFont &font);

// One drawn line: its text as drawn, the left end of its baseline and its box.
struct Placed
{
    QString text;
    QFont font;
    QColor color;
    QPointF baseline;
    QRectF bounds; // top-left at the line's top, advance width × font height
};

struct LineSpec
{
    QString text;
    QRectF box; // only x, top and width count: a line never wraps or clips
    QFont font;
    QColor color;
    Align align = Align::Left;
    double lineOffset = 0; // from the box top to the line's top
};

// An empty text gives none. A text wider than the box is cut at the end with "…";
// one exactly as wide is kept whole.
std::optional<Placed> drawTextLine(const LineSpec &spec);

struct BlockSpec
{
    QString text;
    QRectF box; // lines that do not fit in its height are not drawn
    QFont font;
    QColor color;
    std::optional<double> lineHeight; // none: the font's own line spacing
    // The last drawn line ends with "…" when lines after it did not fit.
    bool markCut = false;
};

struct Block
{
    QList<Placed> lines;      // the lines drawn, top to bottom
    double suggestedHeight = 0; // H: the height of the whole text at the box width
    double drawnHeight() const;  // min(box height, H) as laid out
    double boxHeight = 0;
};

// Left-aligned, wrapped at word boundaries (anywhere inside a word wider than
// the box); each line break starts a new line. An empty text draws nothing.
Block drawTextBlock(const BlockSpec &spec);

}
