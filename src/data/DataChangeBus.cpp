#include "data/DataChangeBus.h"

#include "data/AppDataPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
constexpr uint32_t kFileEvents = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM
                                 | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// The data folder itself may be a link elsewhere; links below it are never followed,
// so a link back up the tree cannot make the walk endless.
constexpr uint32_t kRootMask = kFileEvents | IN_ONLYDIR;
constexpr uint32_t kWatchMask = kRootMask | IN_DONT_FOLLOW;
}


DataChangeBus::DataChangeBus(QObject *parent) : QObject(parent)
{
    m_window.setSingleShot(true);
    m_window.setInterval(coalesceMs);
    connect(&m_window, &QTimer::timeout, this, &DataChangeBus::windowElapsed);
}

DataChangeBus::~DataChangeBus()
{
    stop();
}

bool DataChangeBus::start()
{
    if (isStarted())
        return true;
    AppDataPaths::ensureSupportDir();
    const QString root = AppDataPaths::appSupportDir();
    if (root.isEmpty())
        return false;

    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_rootWatch = inotify_add_watch(m_fd, QFile::encodeName(root).constData(), kRootMask);
    if (m_rootWatch < 0) {
        stop();
        return false;
    }
    m_dirs.insert(m_rootWatch, root);
    const QStringList subfolders = QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : subfolders)
        watchTree(root + QLatin1Char('/') + name);

    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DataChangeBus::readEvents);
    return true;
}

void DataChangeBus::stop()
{
    if (m_notifier) {
        // stop() may run inside the notifier's own signal
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_rootWatch = -1;
    m_dirs.clear();
}

// Watches a folder and every folder below it.
void DataChangeBus::watchTree(const QString &dir)
{
    const int wd = inotify_add_watch(m_fd, QFile::encodeName(dir).constData(), kWatchMask);
    if (wd < 0)
        return; // gone again, or the watch limit is reached: the rest still works
    m_dirs.insert(wd, dir);
    QDirIterator it(dir, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sub = it.next();
        const int subWd = inotify_add_watch(m_fd, QFile::encodeName(sub).constData(), kWatchMask);
        if (subWd >= 0)
            m_dirs.insert(subWd, sub);
    }
}

void DataChangeBus::unwatchTree(const QString &dir)
{
    const QString below = dir + QLatin1Char('/');
    for (auto it = m_dirs.begin(); it != m_dirs.end();) {
        if (it.value() == dir || it.value().startsWith(below)) {
            inotify_rm_watch(m_fd, it.key());
            it = m_dirs.erase(it);
        } else {
            ++it;
        }
    }
}

void DataChangeBus::readEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    bool changed = false;
    bool lostRoot = false;
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: drained
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            offset += ssize_t(sizeof(inotify_event) + event->len);
            changed = true;
            if (event->mask & IN_Q_OVERFLOW)
                continue; // counts as a change; folders made meanwhile are picked up below
            if (event->mask & IN_IGNORED) {
                if (event->wd == m_rootWatch)
                    lostRoot = true;
                m_dirs.remove(event->wd);
                continue;
            }
            if (!(event->mask & IN_ISDIR) || event->len == 0)
                continue;
            const QString parent = m_dirs.value(event->wd);
            if (parent.isEmpty())
                continue;
            const QString path = parent + QLatin1Char('/') + QFile::decodeName(event->name);
            if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                // Anything written into it before the watch exists is already on disk
                // when the subscribers read, because they run after this batch.
                watchTree(path);
            } else if (event->mask & IN_MOVED_FROM) {
                unwatchTree(path); // it lives outside the tree now
            }
        }
    }
    if (changed)
        noteChange();
    if (lostRoot)
        stop(); // the data folder itself went away: a later start() watches it anew
}

void DataChangeBus::noteChange()
{
    if (m_window.isActive()) {
        m_pending = true;
        return;
    }
    m_pending = false;
    m_window.start();
    Q_EMIT dataChanged();
}

void DataChangeBus::windowElapsed()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_window.start();
    Q_EMIT dataChanged();
}
