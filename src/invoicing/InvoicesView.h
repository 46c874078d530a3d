#pragma once

#include <QWidget>

class DataChangeBus;
class DataChangeFollower;

// The Invoices tab's screen. It loads its own data each time it is shown and on
// every data change while on display; it is built anew whenever its tab is chosen.
class InvoicesView : public QWidget
{
    Q_OBJECT
public:
    explicit InvoicesView(DataChangeBus &changes, QWidget *parent = nullptr);

    void refresh();

private:
    DataChangeFollower *m_follower;
};
