#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>

// A user manager on its own connection to the session bus (a private one under
// dbus-run-session) that takes its time: each unit-file-state question waits until
// the test answers it.
class SlowSystemd : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.systemd1.Manager")
public:
    SlowSystemd();
    ~SlowSystemd() override;

    // Exported under systemd's name; false when the bus refused.
    bool start();
    // Answers the oldest waiting question with a unit-file state ("enabled", "masked").
    void answer(const QString &state);

    QList<QDBusMessage> waiting;
    QDBusConnection bus{QString()};

public Q_SLOTS:
    QString GetUnitFileState(const QString &unit);
};
