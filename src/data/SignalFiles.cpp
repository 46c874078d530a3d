#include "data/SignalFiles.h"

#include "data/AppDataPaths.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SignalFiles {

namespace {
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};
}

QString folder()
{
    return AppDataPaths::filePath(QStringLiteral(".signals"));
}

bool send(const QString &name)
{
    // Names are our own constants; anything with a path separator would leave the folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return false;
    const QString dir = folder();
    if (dir.isEmpty())
        return false;
    QDir().mkpath(dir);
    // Neither the folder nor the file is followed when it is a link, and a FIFO at the
    // name does not block the open; the file is emptied only once it is known to be a
    // plain file of our own folder.
    const Descriptor folderFd(::open(QFile::encodeName(dir).constData(),
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folderFd.get() < 0)
        return false;
    const Descriptor file(::openat(folderFd.get(), QFile::encodeName(name).constData(),
                                   O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
    if (file.get() < 0)
        return false;
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // A repeated request must still look new to the tracker.
    return ::ftruncate(file.get(), 0) == 0 && ::futimens(file.get(), nullptr) == 0;
}

} // namespace SignalFiles
