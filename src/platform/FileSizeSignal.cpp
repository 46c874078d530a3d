/*
 * Sets how this process and those it starts treat SIGXFSZ. ignore() changes the process itself,
 * while the other two functions undo that for children, either through a QProcess modifier or
 * through spawn attributes.
 */
#include "platform/FileSizeSignal.h"

#include <QFile>
#include <QProcess>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace FileSizeSignal {

void ignore()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void restoreInChild(QProcess &process)
{
    // Runs between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
}

bool startDetached(const QString &program, const QStringList &arguments)
{
    QList<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        encoded.append(QFile::encodeName(argument));
    // These pointers lead into the byte arrays of encoded, which therefore has to stay alive and
    // unchanged until the spawn returns. The array must end with a null pointer.
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without the flags the signal set filled above would have no effect, and the child would stay
    // in this program's session.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // The p variant looks up a name without a slash in PATH.
    const int error = posix_spawnp(&pid, argv.front(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return false;
    // Collected when it ends, so that it never lingers as a zombie.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace FileSizeSignal
