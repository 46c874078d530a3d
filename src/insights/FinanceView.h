#pragma once

#include <QWidget>

class DataChangeBus;
class DataChangeFollower;

// The Finance tab's screen. It loads its own data each time it is shown and on
// every data change while on display; it is built anew whenever its tab is chosen.
class FinanceView : public QWidget
{
    Q_OBJECT
public:
    explicit FinanceView(DataChangeBus &changes, QWidget *parent = nullptr);

    void refresh();

private:
    DataChangeFollower *m_follower;
};
