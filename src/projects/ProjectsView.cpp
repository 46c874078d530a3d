#include "projects/ProjectsView.h"

#include "kit/DataChangeFollower.h"
#include "kit/ScreenPlaceholder.h"

#include <QVBoxLayout>

ProjectsView::ProjectsView(DataChangeBus &changes, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ScreenPlaceholder(QStringLiteral("Projects"), this));
    m_follower = new DataChangeFollower(changes, this, [this] { refresh(); });
}

void ProjectsView::refresh()
{
    // Nothing to load until the screen's contents exist.
}
