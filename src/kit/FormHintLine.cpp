#include "kit/FormHintLine.h"

#include "kit/BrandLabel.h"
#include "kit/SymbolGlyph.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>

FormHintLine::FormHintLine(const QString &text, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *symbol = new SymbolGlyph(QStringLiteral("info.circle"), 12, BrandColor::hint(), this);
    row->addWidget(symbol, 0, Qt::AlignTop);
    m_text = new BrandLabel(text, BrandFont::small(), BrandColor::muted(), this);
    m_text->setWordWrap(true);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_text, 1, Qt::AlignTop);
}

void FormHintLine::setText(const QString &text)
{
    m_text->setFullText(text);
}

QString FormHintLine::text() const
{
    return m_text->fullText();
}
