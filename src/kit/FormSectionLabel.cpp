/*
 * Hands BrandLabel the upper-cased text in a bold font of size 10 with 0.8 px added between
 * letters, then turns wrapping on.
 */
#include "kit/FormSectionLabel.h"

#include "style/BrandColor.h"
#include "style/BrandFont.h"

namespace {
QFont captionFont()
{
    QFont font = BrandFont::system(10, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}
}

FormSectionLabel::FormSectionLabel(const QString &text, QWidget *parent)
    : BrandLabel(text.toUpper(), captionFont(), BrandColor::muted(), parent)
{
    setWordWrap(true);
}
