#include "platform/StagedFiles.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace StagedFiles {

namespace {
struct Entry
{
    QByteArray path;
    QByteArray target;
    QByteArray sibling;
};

struct State
{
    int depth = 0;
    int suspended = 0;
    int tolerating = 0;
    bool failed = false;
    QList<Entry> entries;
};

thread_local State state;

qsizetype indexOf(const QByteArray &path)
{
    for (qsizetype i = 0; i < state.entries.size(); ++i) {
        if (state.entries[i].path == path || state.entries[i].target == path)
            return i;
    }
    return -1;
}
}

bool open()
{
    return state.depth++ > 0;
}

void close()
{
    if (--state.depth == 0)
        discard();
}

bool active()
{
    return state.depth > 0 && state.suspended == 0;
}

void add(const QByteArray &path, const QByteArray &target, const QByteArray &sibling)
{
    // A file written twice keeps its latest bytes, placed where it was last staged.
    if (const qsizetype at = indexOf(target); at >= 0) {
        ::unlink(state.entries[at].sibling.constData());
        state.entries.removeAt(at);
    }
    state.entries.append(Entry{path, target, sibling});
}

void noteFailure()
{
    if (active() && state.tolerating == 0)
        state.failed = true;
}

void tolerate(bool on)
{
    state.tolerating += on ? 1 : -1;
}

bool failed()
{
    return state.failed;
}

QByteArray readable(const QByteArray &path)
{
    if (state.depth == 0)
        return path;
    const qsizetype at = indexOf(path);
    return at < 0 ? path : state.entries[at].sibling;
}

Placed placeAll()
{
    Placed placed;
    QSet<QString> folders;
    while (!state.entries.isEmpty()) {
        const Entry entry = state.entries.takeFirst();
        if (::rename(entry.sibling.constData(), entry.target.constData()) != 0) {
            placed.error = errno;
            placed.failedTarget = entry.target;
            state.entries.prepend(entry);
            break;
        }
        placed.targets << entry.target;
        folders << QFileInfo(QFile::decodeName(entry.target)).absolutePath();
    }
    for (const QString &folder : std::as_const(folders))
        AtomicFile::syncFolder(folder);
    discard();
    return placed;
}

void discard()
{
    for (const Entry &entry : std::as_const(state.entries))
        ::unlink(entry.sibling.constData());
    state.entries.clear();
    state.failed = false;
}

Suspended::Suspended()
{
    ++state.suspended;
}

Suspended::~Suspended()
{
    --state.suspended;
}

} // namespace StagedFiles
