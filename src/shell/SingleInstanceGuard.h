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

    // Decides once; a Secondary has already delivered its request when this returns,
    // passing on the launcher's activation token (empty when there is none).
    Role claim(const QByteArray &activationToken = {});

    QString lockPath() const;
    QString serverPath() const;

    static constexpr const char *activateMessage = "activate";

    // The token of one request line, or empty: a token that is not one printable
    // word of sensible length is dropped, since it goes on to the compositor.
    static QString activationTokenOf(const QByteArray &requestLine);

Q_SIGNALS:
    // Another launch asked this instance to come to the front; on Wayland the
    // compositor lets it do so only with the token that launch was started with.
    void activationRequested(const QString &activationToken);

private:
    void listen();
    void readRequest();
    bool sendActivate(const QByteArray &activationToken) const;

    QString m_base;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
