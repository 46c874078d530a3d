#include "kit/FormPage.h"

#include "kit/ScrollingColumn.h"
#include "style/BrandColor.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

class PageBackground : public QWidget
{
public:
    PageBackground() { setAttribute(Qt::WA_OpaquePaintEvent); }

    // The height follows the width: the least height of each wrapped text at its
    // narrowest would otherwise add up to a page far taller than its content.
    QSize minimumSizeHint() const override { return {QWidget::minimumSizeHint().width(), 0}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), BrandColor::bg().in(this));
    }
};

}

FormPage::FormPage(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new PageBackground)
    , m_column(new QVBoxLayout(m_content))
{
    ScrollingColumn::setUp(this);
    m_column->setSizeConstraint(QLayout::SetNoConstraint);
    m_column->setContentsMargins(20, 18, 20, 20);
    m_column->setSpacing(18);
    m_column->addStretch(1);
    ScrollingColumn::setContent(this, m_content); // the page paints its own background
}

void FormPage::addBlock(QWidget *block)
{
    // Before the closing stretch, so short pages keep their blocks at the top.
    m_column->insertWidget(m_column->count() - 1, block);
}
