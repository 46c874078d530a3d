#pragma once

#include "platform/IntentRecord.h"

#include <QByteArray>
#include <QList>
#include <optional>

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
// A sibling about to be created where no launch looks for leftovers (a PDF beside the
// user's documents): the record names it before it exists, so that a crash at any
// point of its staging still has it removed.
void announce(const QByteArray &target, const QByteArray &sibling);
// The first failure of the batch is the one it reports.
void noteFailure(const QByteArray &path, int error);
// While tolerating, a failure is not noted.
void tolerate(bool on);
bool failed();
struct Failure
{
    QByteArray path;
    int error = 0;
};
std::optional<Failure> failure();

// The sibling to read in place of `path`, or `path` itself.
QByteArray readable(const QByteArray &path);

struct Placed
{
    QList<QByteArray> targets; // in place, in the order they were staged
    QByteArray failedTarget;
    int error = 0;
    // Part of the action is in place (the log's swap counts): what is left stays staged
    // under its record, for the next launch to finish.
    bool leftForLaunch = false;
};
// Renames every staged sibling over its file, under an intent record when more than
// one file changes; a refused rename is tried once more, then stops the placing.
Placed placeAll();
void discard();

// The session log is about to be swapped inside this batch: the record must name the
// staged files and the log's two identities first. The error, or 0; nothing to do
// outside a batch.
int beforePivot(const IntentRecord::Pivot &pivot);
// The swap was taken back (another writer got in first): the log no longer decides.
void pivotTakenBack();
// Whether the log was swapped in this batch: the action is then under way.
bool pivoted();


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
