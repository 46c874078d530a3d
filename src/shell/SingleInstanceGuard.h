#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// Makes sure one copy of the program runs per user. The first launch takes a lock
// file in the runtime folder (created atomically, so two launches at the same
// moment cannot both win) and listens on a local socket; a later launch finds the
// lock taken, asks the first one to come forward and must then exit.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT
public:
    enum class Role { Primary, Secondary };

    explicit SingleInstanceGuard(const QString &applicationId, QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    // Decides once; a Secondary has already delivered its request when this returns.
    Role claim();

    QString lockPath() const;
    QString serverPath() const;

    static constexpr const char *activateMessage = "activate";

Q_SIGNALS:
    // Another launch asked this instance to come to the front.
    void activationRequested();

private:
    void listen();
    void readRequest();
    bool sendActivate() const;

    QString m_base;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
