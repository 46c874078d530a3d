#include "insights/FinanceView.h"

#include "kit/DataChangeFollower.h"
#include "kit/ScreenPlaceholder.h"

#include <QVBoxLayout>

FinanceView::FinanceView(DataChangeBus &changes, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ScreenPlaceholder(QStringLiteral("Finance"), this));
    m_follower = new DataChangeFollower(changes, this, [this] { refresh(); });
}

void FinanceView::refresh()
{
    // Nothing to load until the screen's contents exist.
}
