/*
 * Turns a BrandLabel into running text: word wrap switches on that class's own measuring and
 * drawing.
 */
#include "kit/BrandText.h"

BrandText::BrandText(const QString &text, const QFont &font, AdaptiveColor ink, QWidget *parent)
    : BrandLabel(text, font, std::move(ink), parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}
