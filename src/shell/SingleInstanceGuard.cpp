/*
 * Decides between first and later launch with a lock file, and uses a local socket to pass on the
 * request to come forward. claim() tries the lock: the winner listens and emits
 * activationRequested for each request line, while a loser sends one line and reports Secondary.
 * The lock alone settles the role; the socket only carries the message. Both sides check the token
 * with activationTokenOf(), so they agree on what is acceptable.
 */
#include "shell/SingleInstanceGuard.h"

#include "shell/UiCategory.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <unistd.h>

namespace {

// The first instance may hold the lock a moment before its socket listens.
constexpr int kConnectPatienceMs = 3000;
constexpr int kRetryPauseMs = 50;
constexpr int kMaxTokenLength = 512;
// The spare 16 bytes cover "activate", the space and the newline, 10 in all, so the longest token
// makes a line of 522 within the limit of 528.
constexpr int kMaxLineLength = kMaxTokenLength + 16;

bool isTokenCharacter(char c)
{
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above the
    // upper bound.
    return c > ' ' && c < 0x7f;
}

QString runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

}

// The user id in the name keeps users apart when the folder is the shared temporary one.
SingleInstanceGuard::SingleInstanceGuard(const QString &applicationId, QObject *parent)
    : QObject(parent)
    , m_base(runtimeFolder() + QLatin1Char('/') + applicationId + QLatin1Char('-') + QString::number(::getuid()))
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_server)
        m_server->close();
}

QString SingleInstanceGuard::lockPath() const { return m_base + QStringLiteral(".lock"); }
QString SingleInstanceGuard::serverPath() const { return m_base + QStringLiteral(".socket"); }

QString SingleInstanceGuard::activationTokenOf(const QByteArray &requestLine)
{
    const QByteArray prefix = QByteArray(activateMessage) + ' ';
    if (!requestLine.startsWith(prefix))
        return {};
    const QByteArray token = requestLine.mid(prefix.size());
    if (token.isEmpty() || token.size() > kMaxTokenLength || !std::all_of(token.begin(), token.end(), isTokenCharacter))
        return {};
    return QString::fromLatin1(token);
}

SingleInstanceGuard::Role SingleInstanceGuard::claim(const QByteArray &activationToken)
{
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Age never makes the lock stale; a lock whose process has gone is taken over.
    m_lock->setStaleLockTime(0);
    // Doesn't wait. The lock is held as long as m_lock exists, so the member must stay for the
    // life of the first instance.
    if (m_lock->tryLock(0)) {
        listen();
        return Role::Primary;
    }
    // LockFailedError means another process holds the lock; other errors mean it could not be
    // created or used. m_server then stays null, which the destructor allows for.
    if (m_lock->error() != QLockFile::LockFailedError) {
        // No usable runtime folder: running without a guard beats never starting.
        qCWarning(lcUi, "Single-instance lock unavailable at %s", qPrintable(lockPath()));
        m_lock.reset();
        return Role::Primary;
    }
    m_lock.reset();
    // Can block for about three seconds while nobody answers. The role is Secondary whatever it
    // returns.
    sendActivate(activationToken);
    return Role::Secondary;
}

void SingleInstanceGuard::listen()
{
    // The lock proves no other instance lives, so a socket file left here is a leftover.
    QLocalServer::removeServer(serverPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverPath()))
        qCWarning(lcUi, "Single-instance socket could not listen: %s", qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::readRequest);
}

void SingleInstanceGuard::readRequest()
{
    // One signal may stand for several waiting connections, so take them until none is left.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Data can arrive in pieces; an unfinished line stays buffered until a later readyRead
            // brings its newline.
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine(kMaxLineLength).trimmed();
                // A request with a missing or rejected token still counts and is emitted with an
                // empty one. A line such as "activated" matches neither form.
                if (line == activateMessage || line.startsWith(QByteArray(activateMessage) + ' '))
                    Q_EMIT activationRequested(activationTokenOf(line));
            }
            // Anything longer than a request is not from us.
            if (socket->bytesAvailable() > kMaxLineLength)
                socket->abort();
        });
    }
}

bool SingleInstanceGuard::sendActivate(const QByteArray &activationToken) const
{
    QByteArray request(activateMessage);
    // Runs the token through the receiver's own check; one that fails is left out and the bare
    // request is sent.
    if (!activationTokenOf(request + ' ' + activationToken).isEmpty())
        request += ' ' + activationToken;
    request += '\n';
    const QDeadlineTimer deadline(kConnectPatienceMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverPath());
        if (socket.waitForConnected(int(deadline.remainingTime()))) {
            socket.write(request);
            // Allows at least 100 ms for the write, even if connecting used up nearly all of the
            // deadline.
            const bool sent = socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 100)));
            socket.disconnectFromServer();
            // Waits only while the socket is still closing, as waiting on an unconnected one is an
            // error in Qt.
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(100);
            return sent;
        }
        // A connection to a missing socket fails at once, so without the pause this loop would
        // spin until the deadline.
        QThread::msleep(kRetryPauseMs);
    }
    return false;
}
