/*
 * Fills lines word by word up to a column limit, keeping the line breaks already in the text.
 */
#include "kit/ToolTipText.h"

#include <QStringList>

namespace ToolTipText {

QString wrapped(const QString &text, int columns)
{
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the joining space: at 10 columns "hello" takes "word" but not "world".
            if (!line.isEmpty() && line.size() + 1 + word.size() > columns) {
                lines << line;
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // An empty paragraph adds an empty line, so blank lines survive.
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

}
