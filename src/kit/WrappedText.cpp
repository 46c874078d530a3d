#include "kit/WrappedText.h"

#include "style/BrandFont.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Beyond any screen: the width at which only line breaks in the text end a line.
constexpr qreal kUnbounded = 1e6;

// Lays `layout` out at `width`; returns the size of the laid-out lines.
QSizeF layOut(QTextLayout &layout, qreal width, Qt::Alignment alignment)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, y};
}

// `text` without its pairs of `mark`, each span between them given `format`.
QString spans(const QString &text, const QString &mark, const QTextCharFormat &format,
              QList<QTextLayout::FormatRange> &ranges)
{
    QString shown;
    const QStringList parts = text.split(mark);
    // An odd mark with no partner is shown as typed.
    const qsizetype closed = parts.size() % 2 == 1 ? parts.size() : parts.size() - 1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i % 2 == 1 && i < closed)
            ranges.append({int(shown.size()), int(parts.at(i).size()), format});
        else if (i % 2 == 1)
            shown += mark;
        shown += parts.at(i);
    }
    return shown;
}

// A layout of the text as shown: line breaks as line separators, and marked spans
// in their face with their marks dropped.
struct Prepared
{
    QTextLayout layout;

    Prepared(const QString &text, const QFont &font, WrappedText::Markup markup)
    {
        QString shown = text;
        QList<QTextLayout::FormatRange> ranges;
        if (markup == WrappedText::Markup::codeSpans) {
            QTextCharFormat code;
            code.setFont(BrandFont::mono(font.pixelSize() > 0 ? font.pixelSize() : 12));
            shown = spans(text, QStringLiteral("`"), code, ranges);
        } else if (markup == WrappedText::Markup::strongSpans) {
            QTextCharFormat strong;
            strong.setFontWeight(QFont::DemiBold);
            shown = spans(text, QStringLiteral("**"), strong, ranges);
        }
        layout.setText(shown.replace(QLatin1Char('\n'), QChar::LineSeparator));
        layout.setFont(font);
        layout.setFormats(ranges);
    }
};

}

namespace WrappedText {

int height(const QString &text, const QFont &font, int width, Markup markup)
{
    Prepared prepared(text, font, markup);
    return int(std::ceil(layOut(prepared.layout, width, Qt::AlignLeft).height()));
}

int naturalWidth(const QString &text, const QFont &font, Markup markup)
{
    Prepared prepared(text, font, markup);
    return int(std::ceil(layOut(prepared.layout, kUnbounded, Qt::AlignLeft).width()));
}

QString plain(const QString &text, Markup markup)
{
    return markup == Markup::none ? text
                                  : Prepared(text, QFont(), markup).layout.text().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

void draw(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, Qt::Alignment alignment,
          Markup markup)
{
    Prepared prepared(text, font, markup);
    QTextLayout &layout = prepared.layout;
    const QSizeF size = layOut(layout, rect.width(), alignment);
    qreal top = rect.top();
    if (alignment & Qt::AlignBottom)
        top = rect.bottom() + 1 - size.height();
    else if (alignment & Qt::AlignVCenter)
        top = rect.top() + (rect.height() - size.height()) / 2;
    layout.draw(&painter, QPointF(rect.left(), top));
}

} // namespace WrappedText
