/*
 * Keeps a failure text and its visibility in step: showMessage() fills and shows the line, clear()
 * empties and hides it, and follow() picks between them by whether the message is empty.
 */
#include "kit/FailureLine.h"

#include "kit/BrandLabel.h"
#include "kit/SymbolGlyph.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>

FailureLine::FailureLine(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    const AdaptiveColor red = BrandLabel::steady(BrandColor::red());
    row->addWidget(new SymbolGlyph(QStringLiteral("exclamationmark.triangle.fill"), 12, red, this));
    m_text = new BrandLabel(QString(), BrandFont::small(), red, this);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    hide();
}

void FailureLine::showMessage(const QString &message)
{
    m_text->setFullText(message);
    show();
}

QString FailureLine::message() const
{
    // isHidden() looks at this widget's own flag, so a message set before the sheet is on screen
    // is still returned; isVisible() would be false then.
    return isHidden() ? QString() : m_text->fullText();
}

void FailureLine::follow(const QString &message)
{
    if (message.isEmpty())
        clear();
    else
        showMessage(message);
}

void FailureLine::clear()
{
    m_text->setFullText(QString());
    hide();
}
