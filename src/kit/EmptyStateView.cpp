/*
 * Stacks a glyph and a wrapped text between two equal stretches, which hold the block in the
 * vertical middle at any height. The detail line is made on the first setDetail() call and reused
 * by later ones.
 */
#include "kit/EmptyStateView.h"

#include "kit/BrandLabel.h"
#include "kit/SymbolGlyph.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QVBoxLayout>

EmptyStateView::EmptyStateView(const QString &symbol, int symbolSize, const QString &text, const QFont &font,
                               QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    column->addStretch(1);
    m_glyph = new SymbolGlyph(symbol, symbolSize, BrandColor::hint(), this);
    column->addWidget(m_glyph, 0, Qt::AlignHCenter);
    m_text = new BrandLabel(text, font, BrandColor::muted(), this);
    m_text->setAlignment(Qt::AlignHCenter);
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    column->addStretch(1);
}

void EmptyStateView::setDetail(const QString &detail, int width)
{
    if (!m_detail) {
        m_detail = new BrandLabel(QString(), BrandFont::caption(), BrandColor::hint(), this);
        m_detail->setAlignment(Qt::AlignHCenter);
        m_detail->setWordWrap(true);
        // The constructor installs a QVBoxLayout, so this cast holds.
        auto *column = static_cast<QVBoxLayout *>(layout());
        // The new line goes before the closing stretch: the column holds four items (stretch,
        // glyph, text, stretch), so it lands at index 3, right under the text.
        column->insertWidget(column->count() - 1, m_detail); // the cap centres it; an alignment would size it by its hint, not its text
    }
    m_detail->setMaximumWidth(width);
    m_detail->setFullText(detail);
}

void EmptyStateView::setText(const QString &text)
{
    m_text->setFullText(text);
}

QString EmptyStateView::text() const
{
    return m_text->fullText();
}

void EmptyStateView::setSymbol(const QString &symbol)
{
    // The glyph takes symbol and colour together, so the constructor's hint colour is passed
    // again.
    m_glyph->setSymbol(symbol, BrandColor::hint());
}

QString EmptyStateView::symbol() const
{
    return m_glyph->symbol();
}
