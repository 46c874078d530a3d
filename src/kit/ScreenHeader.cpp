/*
 * Stacks the title over a wrapping subtitle in one column and takes the title as its accessible
 * name.
 */
#include "kit/ScreenHeader.h"

#include "kit/BrandLabel.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QVBoxLayout>

ScreenHeader::ScreenHeader(const QString &title, const QString &subtitle, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // A layout's default margins would push the title in from the widget's corner.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new BrandLabel(title, BrandFont::title(), BrandColor::text(), this));
    auto *line = new BrandLabel(subtitle, BrandFont::body(), BrandColor::muted(), this);
    line->setWordWrap(true);
    column->addWidget(line);
    setAccessibleName(title);
}
