#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

// One watch of the data folder tree for the whole process. Every change anywhere
// below the folder (the tracker's heartbeat and log rows, our own store writes,
// signal files, archived PDFs) becomes one dataChanged() per batch: the first change
// after a quiet spell goes out at once, later ones are gathered for half a second.
// Our own writes are reported too, so nothing that reacts to a change may write
// unconditionally, or the program feeds itself.
class DataChangeBus : public QObject
{
    Q_OBJECT
public:
    static inline const QString dataChangedNotification = QStringLiteral("com.vantle.hourloom.v2.dataChanged");
    static constexpr int coalesceMs = 500;


    // The program keeps one, in the shell's AppContext; tests make their own to watch
    // a fresh folder.
    explicit DataChangeBus(QObject *parent = nullptr);
    ~DataChangeBus() override;

    // Starts the watch once; later calls do nothing. A start that fails (no data
    // folder, no inotify) leaves the bus stopped so that a later call tries again.
    bool start();
    bool isStarted() const { return m_fd >= 0; }

    // Calls `slot` one event-loop turn after every change batch until `receiver` is
    // destroyed (or the connection is dropped). Each subscriber gets every batch, in order.
    template<typename Slot>
    QMetaObject::Connection subscribe(const QObject *receiver, Slot &&slot)
    {
        return connect(this, &DataChangeBus::dataChanged, receiver, std::forward<Slot>(slot),
                       Qt::QueuedConnection);
    }

Q_SIGNALS:
    void dataChanged();

private:
    void stop();
    void readEvents();
    void noteChange();
    void windowElapsed();
    void watchTree(const QString &dir);
    void unwatchTree(const QString &dir);

    int m_fd = -1;
    int m_rootWatch = -1;
    QSocketNotifier *m_notifier = nullptr;
    QHash<int, QString> m_dirs; // inotify watch → folder path
    QTimer m_window;
    bool m_pending = false;
};
