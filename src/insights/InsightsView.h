#pragma once

#include <QWidget>

class DataChangeBus;
class DataChangeFollower;

// The Insights tab's screen. It loads its own data each time it is shown and on
// every data change while on display; it is built anew whenever its tab is chosen.
class InsightsView : public QWidget
{
    Q_OBJECT
public:
    explicit InsightsView(DataChangeBus &changes, QWidget *parent = nullptr);

    void refresh();

private:
    DataChangeFollower *m_follower;
};
