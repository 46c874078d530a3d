/*
 * Builds the two kinds of figure tile and the font of their headings. The constructors lay out a
 * fixed heading and empty value labels, which the setters fill later, so a tile can be placed
 * before its data exists. The getters read back what the labels hold, and a hidden sub-line counts
 * as empty.
 */
#include "insights/InsightsTiles.h"

#include "kit/BrandLabel.h"
#include "kit/SymbolGlyph.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QFont sectionLabelFont(int pixelSize, qreal tracking)
{
    QFont f = BrandFont::system(pixelSize, QFont::DemiBold);
    // Absolute spacing adds the tracking as a fixed distance after each letter, not as a
    // percentage of its width.
    f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return f;
}

HeroTile::HeroTile(const QString &symbol, const QString &label, QWidget *parent) : CardFrame(10, 1, parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    auto *icon = new SymbolGlyph(symbol, 22, BrandLabel::steady(BrandColor::amber()), this);
    // The symbol is centred in a box of fixed width, so the texts start at 14 + 36 + 12 = 62
    // whatever the symbol's own width.
    auto *iconBox = new QWidget(this);
    iconBox->setFixedWidth(36);
    auto *iconLayout = new QVBoxLayout(iconBox);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(iconBox);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new BrandLabel(label.toUpper(), sectionLabelFont(9, 0.7), BrandColor::muted(), this));
    m_value = new BrandLabel(QString(), BrandFont::display(), BrandColor::text(), this);
    m_sub = new BrandLabel(QString(), BrandFont::small(), BrandColor::muted(), this);
    texts->addWidget(m_value);
    texts->addWidget(m_sub);
    row->addLayout(texts, 1);
    // The accessible name keeps the label's own spelling; only the painted heading is upper-cased.
    setAccessibleName(label);
}

void HeroTile::setTexts(const QString &value, const QString &sub)
{
    m_value->setFullText(value);
    m_sub->setFullText(sub);
    // Hiding an empty sub-line takes it out of the layout, so it leaves no blank row under the
    // value.
    m_sub->setVisible(!sub.isEmpty());
}

QString HeroTile::value() const { return m_value->text(); }
// Checks against the tile, not the screen, so a tile that is not shown yet still reports its
// sub-line.
QString HeroTile::sub() const { return m_sub->isVisibleTo(this) ? m_sub->text() : QString(); }

StatTile::StatTile(const QString &label, const QColor &stripe, QWidget *parent) : CardFrame(8, 1, parent)
{
    setStripe(stripe, 3);
    auto *texts = new QVBoxLayout(this);
    // The left margin is the stripe's 3 plus the same 12 as on the right; it has to follow the
    // width given to setStripe().
    texts->setContentsMargins(3 + 12, 10, 12, 10);
    texts->setSpacing(4);
    texts->addWidget(new BrandLabel(label.toUpper(), sectionLabelFont(9, 0.6), BrandColor::muted(), this));
    m_value = new BrandLabel(QString(), BrandFont::display(), BrandColor::text(), this);
    texts->addWidget(m_value);
    setAccessibleName(label);
}

void StatTile::setValue(const QString &value)
{
    m_value->setFullText(value);
}

QString StatTile::value() const { return m_value->text(); }
