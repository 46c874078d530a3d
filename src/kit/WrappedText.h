#pragma once

#include <QRect>
#include <QString>

class QFont;
class QPainter;

// How the kit's wrapped labels lay out their text: at word boundaries where it can,
// and anywhere inside a word too long for the width, so a name without spaces never
// runs past its pane or widens it. Measuring and drawing share one layout, so the
// height a label asks for is the height its text takes.
namespace WrappedText {

// How the text is read: as typed, or with `code spans` between backticks drawn in
// the fixed-width face without their backticks (the program's own texts only).
// codeSpans: `code` in the fixed-width face; strongSpans: **strong** in bold. The
// marks themselves are not shown; one without its partner is shown as typed.
enum class Markup { none, codeSpans, strongSpans };

// The height of `text` laid out at `width`.
int height(const QString &text, const QFont &font, int width, Markup markup = Markup::none);
// The width of the widest line when nothing forces a wrap.
int naturalWidth(const QString &text, const QFont &font, Markup markup = Markup::none);
// Draws with the painter's pen; `alignment` places the lines in `rect`.
void draw(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, Qt::Alignment alignment,
          Markup markup = Markup::none);
// What is read out: the text without the markup's backticks.
QString plain(const QString &text, Markup markup);

} // namespace WrappedText
