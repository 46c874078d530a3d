#include "kit/WindowTitle.h"

#include "kit/OneLineLabel.h"

#include <QTextBoundaryFinder>

namespace WindowTitle {

QString of(const QString &name)
{
    const QString line = OneLineLabel::flattened(name);
    if (line.size() <= kMaxCharacters)
        return line;
    // Cut between whole characters as the eye sees them: never inside an emoji or
    // between a letter and its accent.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    qsizetype cut = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0 && next < kMaxCharacters;
         next = graphemes.toNextBoundary())
        cut = next;
    return line.left(cut).trimmed() + QChar(0x2026);
}

} // namespace WindowTitle
