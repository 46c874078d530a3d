/*
 * Sets a title above a caption with a switch beside them, and gives the switch the caption as its
 * accessible description.
 */
#include "kit/SwitchRow.h"

#include "kit/BrandText.h"
#include "kit/ToggleSwitch.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SwitchRow::SwitchRow(const QString &title, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_switch(new ToggleSwitch(title, this))
    , m_caption(new BrandText(caption, BrandFont::caption(), BrandColor::muted(), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new BrandText(title, BrandFont::bodyBold(), BrandColor::text(), this));
    texts->addWidget(m_caption);
    row->addLayout(texts, 1);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    m_switch->setAccessibleDescription(caption);
}

void SwitchRow::setCaption(const QString &caption)
{
    // The same text lives in three places, what is drawn and two accessible strings; leaving one
    // out would have a screen reader go on speaking the old caption.
    m_caption->setText(caption);
    m_caption->setAccessibleName(caption);
    m_switch->setAccessibleDescription(caption);
}
