#pragma once

#include <QWidget>

class DataChangeBus;
class DataChangeFollower;

// The Projects tab's screen. It loads its own data each time it is shown and on
// every data change while on display; it is built anew whenever its tab is chosen.
class ProjectsView : public QWidget
{
    Q_OBJECT
public:
    explicit ProjectsView(DataChangeBus &changes, QWidget *parent = nullptr);

    void refresh();

private:
    DataChangeFollower *m_follower;
};
