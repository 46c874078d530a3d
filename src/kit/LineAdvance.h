#pragma once

#include <QFont>
#include <QString>

// How far one line of text advances in one font, kept until the line or the font
// changes. Shaping a line is what a label pays each time a layout settles its width,
// and a board of many cards settles them many times over while it fills.
class LineAdvance
{
public:
    // As QFontMetricsF::horizontalAdvance(line) in `font`.
    qreal of(const QString &line, const QFont &font) const;
    // As QFontMetrics::horizontalAdvance(line), which rounds the same width.
    int rounded(const QString &line, const QFont &font) const { return qRound(of(line, font)); }

private:
    mutable QString m_line;
    mutable QFont m_font;
    mutable qreal m_advance = 0;
    mutable bool m_known = false;
};
