/*
 * Puts a symbol and a wrapping label in one row and passes later changes and reads straight to
 * those two children, so the widget keeps no copy of the text or symbol. The shorter constructor
 * delegates to the longer one, which builds both children with this widget as their parent.
 */
#include "kit/FormHintLine.h"

#include "kit/BrandLabel.h"
#include "kit/SymbolGlyph.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>

FormHintLine::FormHintLine(const QString &text, QWidget *parent)
    : FormHintLine(QStringLiteral("info.circle"), BrandColor::hint(), text, parent)
{
}

FormHintLine::FormHintLine(const QString &symbol, const AdaptiveColor &tint, const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_symbol = new SymbolGlyph(symbol, 12, tint, this);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    m_text = new BrandLabel(text, BrandFont::small(), BrandColor::muted(), this);
    m_text->setWordWrap(true);
    // Together with the stretch of 1 below, this gives the text all the width the symbol leaves;
    // top alignment keeps the symbol beside the first line when the text wraps.
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_text, 1, Qt::AlignTop);
}

void FormHintLine::showCodeSpans()
{
    m_text->setMarkup(WrappedText::Markup::codeSpans);
}

void FormHintLine::setSymbol(const QString &symbol, const AdaptiveColor &tint)
{
    m_symbol->setSymbol(symbol, tint);
}

QString FormHintLine::symbol() const
{
    return m_symbol->symbol();
}

void FormHintLine::setText(const QString &text)
{
    m_text->setFullText(text);
}

QString FormHintLine::text() const
{
    return m_text->fullText();
}
