#include "kit/DataChangeFollower.h"

#include "data/DataChangeBus.h"

#include <QEvent>
#include <QWidget>

DataChangeFollower::DataChangeFollower(DataChangeBus &changes, QWidget *screen, std::function<void()> refresh)
    : QObject(screen), m_changes(changes), m_screen(screen), m_refresh(std::move(refresh))
{
    changes.subscribe(this, [this] { dataChanged(); });
    screen->installEventFilter(this);
    if (screen->isVisible())
        startFollowing();
}

bool DataChangeFollower::eventFilter(QObject *watched, QEvent *event)
{
    // Minimising the window sends spontaneous show and hide events; only a real
    // show or close of the screen starts or ends following.
    if (watched == m_screen && !event->spontaneous()) {
        if (event->type() == QEvent::Show)
            startFollowing();
        else if (event->type() == QEvent::Hide)
            stopFollowing();
    }
    return QObject::eventFilter(watched, event);
}

void DataChangeFollower::startFollowing()
{
    if (m_following)
        return;
    m_following = true;
    // Whichever screen is shown first starts the watch; a failed start is tried again
    // by the next screen.
    m_changes.start();
    m_refresh();
}

void DataChangeFollower::stopFollowing()
{
    m_following = false;
}

void DataChangeFollower::dataChanged()
{
    if (m_following)
        m_refresh();
}
