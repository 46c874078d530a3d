// Preloaded into the actor: counts the system calls that change files under
// $HL_FAULT_ROOT and, at the call numbered $HL_FAULT_AT, fails it once with
// $HL_FAULT_ERRNO or kills the process ($HL_FAULT_KILL=1); with $HL_FAULT_STICKY=1
// it fails that call and every counted one after it, as a disk that turned read-only
// after an error does. Nothing is counted until
// the program calls hl_fault_arm(): the work of starting up (Qt's own files, the
// reads of the fixture) must not move the numbers.
//
// The calls are numbered in one sequence across their kinds, so that call N names
// one step of the action whatever its kind. Only calls that can leave the disk in
// another state count: opens that create or may write, writes, syncs, renames and
// removals. Reads are left out, and so are directory opens: readers list folders in
// an order that depends on what the fault left behind, which would shift every
// later number. With HL_FAULT_AT=0 every counted call is appended to $HL_FAULT_TRACE
// as "<n>\t<kind>\t<path>[\t<second path>]"; an armed run appends the one it hit.
// The kinds: open, write, fsync (a file), syncdir (a folder), rename, exchange,
// unlink, rmdir.

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> armed{false};
std::atomic<int> counted{0};
int faultAt = 0;
int faultErrno = EIO;
bool faultKill = false;
bool faultSticky = false;
std::string root;     // as the environment spells it
std::string realRoot; // as /proc/self/fd spells it, links resolved
std::string tracePath;
std::mutex traceLock;
// Calls the shim makes for itself (the trace, /proc lookups) are never counted.
thread_local int ownCalls = 0;

struct Own
{
    Own() { ++ownCalls; }
    ~Own() { --ownCalls; }
};

template<typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

#define REAL(name, type)                                       \
    static const auto real_##name = next<type>(#name)

bool under(const std::string &path, const std::string &base)
{
    return !base.empty() && path.compare(0, base.size(), base) == 0
        && (path.size() == base.size() || path[base.size()] == '/');
}

bool underRoot(const std::string &path)
{
    return under(path, root) || under(path, realRoot);
}

std::string fdPath(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return {};
    return std::string(target, size_t(n));
}

std::string resolved(int dirfd, const char *path)
{
    if (!path)
        return {};
    if (path[0] == '/')
        return path;
    std::string base;
    if (dirfd == AT_FDCWD) {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            return {};
        base = cwd;
    } else {
        base = fdPath(dirfd);
    }
    return base + '/' + path;
}

// The fd's file, when it is a regular file or a folder under the root: pipes,
// eventfds and sockets (the event loop's own) never count.
std::string countedFd(int fd, bool *folder = nullptr)
{
    std::string path = fdPath(fd);
    if (!underRoot(path))
        return {};
    struct stat st {};
    if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return {};
    if (folder)
        *folder = S_ISDIR(st.st_mode);
    return path;
}


void appendTrace(const char *line)
{
    if (tracePath.empty())
        return;
    REAL(open, int (*)(const char *, int, ...));
    REAL(write, ssize_t (*)(int, const void *, size_t));
    const std::lock_guard<std::mutex> hold(traceLock);
    const int fd = real_open(tracePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    real_write(fd, line, std::strlen(line));
    close(fd);
}

// Whether the call goes ahead; when not, errno is set and the caller returns -1.
bool proceed(const char *kind, const std::string &path, const std::string &second = {})
{
    const Own own;
    const int n = ++counted;
    const bool hit = faultAt > 0 && (n == faultAt || (faultSticky && n > faultAt));
    if (faultAt == 0 || (hit && n == faultAt)) {
        std::string line = (hit ? std::string("hit\t") : std::to_string(n) + '\t') + kind + '\t' + path;
        if (!second.empty())
            line += '\t' + second;
        line += '\n';
        appendTrace(line.c_str());
    }
    if (!hit)
        return true;
    if (faultKill)
        raise(SIGKILL);
    errno = faultErrno;
    return false;
}

// A folder's sync is told apart from a file's: a writer that syncs several folders
// may do so in an order of its own, so the test matches them by kind alone.
bool syncProceeds(int fd)
{
    bool folder = false;
    const std::string path = countedFd(fd, &folder);
    return path.empty() || proceed(folder ? "syncdir" : "fsync", path);
}

bool watching()
{
    return armed.load(std::memory_order_relaxed) && ownCalls == 0;
}

bool changes(int flags)
{
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

bool takesMode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

int errnoNamed(const char *name)
{
    if (!name || !*name || std::strcmp(name, "EIO") == 0)
        return EIO;
    if (std::strcmp(name, "ENOSPC") == 0)
        return ENOSPC;
    if (std::strcmp(name, "EDQUOT") == 0)
        return EDQUOT;
    if (std::strcmp(name, "EROFS") == 0)
        return EROFS;
    const int number = std::atoi(name);
    return number > 0 ? number : EIO;
}

int openCommon(const char *kind, int dirfd, const char *path, int flags)
{
    if (!watching() || !changes(flags))
        return 1;
    const std::string full = resolved(dirfd, path);
    if (!underRoot(full))
        return 1;
    return proceed(kind, full) ? 1 : 0;
}

} // namespace

extern "C" {

void hl_fault_arm()
{
    const Own own;
    const char *at = std::getenv("HL_FAULT_AT");
    const char *base = std::getenv("HL_FAULT_ROOT");
    const char *trace = std::getenv("HL_FAULT_TRACE");
    const char *kill = std::getenv("HL_FAULT_KILL");
    if (!base || !*base)
        return; // no root, nothing to watch
    root = base;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    char real[PATH_MAX];
    realRoot = realpath(root.c_str(), real) ? std::string(real) : root;
    tracePath = trace ? trace : "";
    faultAt = at ? std::atoi(at) : 0;
    faultErrno = errnoNamed(std::getenv("HL_FAULT_ERRNO"));
    faultKill = kill && std::strcmp(kill, "1") == 0;
    const char *sticky = std::getenv("HL_FAULT_STICKY");
    faultSticky = sticky && std::strcmp(sticky, "1") == 0;
    armed = true;
}

int open(const char *path, int flags, ...)
{
    REAL(open, int (*)(const char *, int, ...));
    mode_t mode = 0;
    if (takesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (!openCommon("open", AT_FDCWD, path, flags))
        return -1;
    return real_open(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    REAL(open64, int (*)(const char *, int, ...));
    mode_t mode = 0;
    if (takesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (!openCommon("open", AT_FDCWD, path, flags))
        return -1;
    return real_open64(path, flags, mode);
}

int openat(int dirfd, const char *path, int flags, ...)
{
    REAL(openat, int (*)(int, const char *, int, ...));
    mode_t mode = 0;
    if (takesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (!openCommon("open", dirfd, path, flags))
        return -1;
    return real_openat(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char *path, int flags, ...)
{
    REAL(openat64, int (*)(int, const char *, int, ...));
    mode_t mode = 0;
    if (takesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (!openCommon("open", dirfd, path, flags))
        return -1;
    return real_openat64(dirfd, path, flags, mode);
}

ssize_t write(int fd, const void *buf, size_t count)
{
    REAL(write, ssize_t (*)(int, const void *, size_t));
    if (watching()) {
        const std::string path = countedFd(fd);
        if (!path.empty() && !proceed("write", path))
            return -1;
    }
    return real_write(fd, buf, count);
}

ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset)
{
    REAL(pwrite, ssize_t (*)(int, const void *, size_t, off_t));
    if (watching()) {
        const std::string path = countedFd(fd);
        if (!path.empty() && !proceed("write", path))
            return -1;
    }
    return real_pwrite(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void *buf, size_t count, off64_t offset)
{
    REAL(pwrite64, ssize_t (*)(int, const void *, size_t, off64_t));
    if (watching()) {
        const std::string path = countedFd(fd);
        if (!path.empty() && !proceed("write", path))
            return -1;
    }
    return real_pwrite64(fd, buf, count, offset);
}

int fsync(int fd)
{
    REAL(fsync, int (*)(int));
    if (watching() && !syncProceeds(fd))
        return -1;
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    REAL(fdatasync, int (*)(int));
    if (watching() && !syncProceeds(fd))
        return -1;
    return real_fdatasync(fd);
}

int rename(const char *from, const char *to)
{
    REAL(rename, int (*)(const char *, const char *));
    if (watching()) {
        const std::string a = resolved(AT_FDCWD, from), b = resolved(AT_FDCWD, to);
        if ((underRoot(a) || underRoot(b)) && !proceed("rename", a, b))
            return -1;
    }
    return real_rename(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    REAL(renameat, int (*)(int, const char *, int, const char *));
    if (watching()) {
        const std::string a = resolved(fromDir, from), b = resolved(toDir, to);
        if ((underRoot(a) || underRoot(b)) && !proceed("rename", a, b))
            return -1;
    }
    return real_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    REAL(renameat2, int (*)(int, const char *, int, const char *, unsigned int));
    if (watching()) {
        const std::string a = resolved(fromDir, from), b = resolved(toDir, to);
        if ((underRoot(a) || underRoot(b)) && !proceed((flags & RENAME_EXCHANGE) ? "exchange" : "rename", a, b))
            return -1;
    }
    return real_renameat2(fromDir, from, toDir, to, flags);
}

int unlink(const char *path)
{
    REAL(unlink, int (*)(const char *));
    if (watching()) {
        const std::string full = resolved(AT_FDCWD, path);
        if (underRoot(full) && !proceed("unlink", full))
            return -1;
    }
    return real_unlink(path);
}

int unlinkat(int dirfd, const char *path, int flags)
{
    REAL(unlinkat, int (*)(int, const char *, int));
    if (watching()) {
        const std::string full = resolved(dirfd, path);
        if (underRoot(full) && !proceed((flags & AT_REMOVEDIR) ? "rmdir" : "unlink", full))
            return -1;
    }
    return real_unlinkat(dirfd, path, flags);
}

} // extern "C"
