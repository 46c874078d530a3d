#pragma once

#include <QObject>
#include <functional>

class DataChangeBus;
class QWidget;

// The refresh rule of the tab screens that load their own data: refresh each time
// the screen is shown, and on every change of the data folder while it is on display.
class DataChangeFollower : public QObject
{
    Q_OBJECT
public:
    DataChangeFollower(DataChangeBus &changes, QWidget *screen, std::function<void()> refresh);

    bool following() const { return m_following; }

public Q_SLOTS:
    void dataChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startFollowing();
    void stopFollowing();

    DataChangeBus &m_changes;
    QWidget *m_screen;
    std::function<void()> m_refresh;
    bool m_following = false;
};
