#pragma once

#include <QByteArray>
#include <QList>

// The files an open AtomicFile::Batch has staged on this thread: which sibling holds
// the new bytes of which file. RegularFile reads a staged sibling in place of its
// file, so that a step of an action sees what an earlier step wrote. Used by
// AtomicFile and RegularFile only.
namespace StagedFiles {

// Opens a batch on this thread; true when one was already open (the new one joins it).
bool open();
// Closes the innermost batch; the outermost throws away whatever is still staged.
void close();

// Whether writes on this thread are staged now.
bool active();
void add(const QByteArray &path, const QByteArray &target, const QByteArray &sibling);
void noteFailure();
// While tolerating, a failure is not noted.
void tolerate(bool on);
bool failed();

// The sibling to read in place of `path`, or `path` itself.
QByteArray readable(const QByteArray &path);

struct Placed
{
    QList<QByteArray> targets; // in place, in the order they were staged
    QByteArray failedTarget;
    int error = 0;
};
// Renames every staged sibling over its file; stops at the first failure.
Placed placeAll();
void discard();

// Writes made while one of these lives go straight to their files.
class Suspended
{
public:
    Suspended();
    ~Suspended();
    Suspended(const Suspended &) = delete;
    Suspended &operator=(const Suspended &) = delete;
};

} // namespace StagedFiles
