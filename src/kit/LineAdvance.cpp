/*
 * Keeps the last measured width and measures again when text or font differs. The m_known flag
 * forces the first measurement, since an empty line in a default font would already match the
 * initial members.
 */
#include "kit/LineAdvance.h"

#include <QFontMetricsF>

qreal LineAdvance::of(const QString &line, const QFont &font) const
{
    if (!m_known || line != m_line || font != m_font) {
        m_advance = QFontMetricsF(font).horizontalAdvance(line);
        m_line = line;
        m_font = font;
        m_known = true;
    }
    return m_advance;
}
