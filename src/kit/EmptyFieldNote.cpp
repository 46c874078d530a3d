/*
 * Presets the empty state's symbol, size and font, and repeats the message as the accessible name.
 */
#include "kit/EmptyFieldNote.h"

#include "style/BrandFont.h"

EmptyFieldNote::EmptyFieldNote(const QString &message, QWidget *parent)
    : EmptyStateView(QStringLiteral("moon.stars"), 24, message, BrandFont::body(), parent)
{
    setMinimumHeight(240);
    setAccessibleName(message);
}
