#include "archive/ArchiveView.h"

#include "kit/DataChangeFollower.h"
#include "kit/ScreenPlaceholder.h"

#include <QVBoxLayout>

ArchiveView::ArchiveView(DataChangeBus &changes, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ScreenPlaceholder(QStringLiteral("Archive"), this));
    m_follower = new DataChangeFollower(changes, this, [this] { refresh(); });
}

void ArchiveView::refresh()
{
    // Nothing to load until the screen's contents exist.
}
