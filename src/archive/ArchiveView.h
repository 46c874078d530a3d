#pragma once

#include <QWidget>

class DataChangeBus;
class DataChangeFollower;

// The Archive tab's screen. It loads its own data each time it is shown and on
// every data change while on display; it is built anew whenever its tab is chosen.
class ArchiveView : public QWidget
{
    Q_OBJECT
public:
    explicit ArchiveView(DataChangeBus &changes, QWidget *parent = nullptr);

    void refresh();

private:
    DataChangeFollower *m_follower;
};
