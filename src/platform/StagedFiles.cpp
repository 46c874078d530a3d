/*
 * Keeps, per thread, the new files written beside their targets until a batch renames them into
 * place. open() and close() nest by a counter, add() fills the list, readable() redirects reads to
 * it, and placeAll() empties it by renaming in list order. When several files change, or the log
 * is swapped, an intent record naming them is written before the renames, so that a crash midway
 * can be resolved. A batch must call placeAll() before its outermost close(), which otherwise
 * discards what is staged unless a pivot is set.
 */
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
// One staged file: `path` is the name the write was made under, `target` the file the rename
// replaces, and `before` the identity of the target at the moment of staging.
struct Entry
{
    QByteArray path;
    QByteArray target;
    QByteArray sibling;
    IntentRecord::FileId before;
};

struct State
{
    int depth = 0;
    int suspended = 0;
    int tolerating = 0;
    bool failed = false;
    std::optional<Failure> firstFailure;
    QList<Entry> entries;
    QByteArray record;           // this batch's intent record, once written
    bool recordCurrent = false;  // it names every staged file
    std::optional<IntentRecord::Pivot> pivot;
    std::optional<Entry> announced; // a sibling about to be created outside the data folder
};

thread_local State state;

// Matches either name, so a file staged under one of them is also found through the other; -1 when
// it is not staged.
qsizetype indexOf(const QByteArray &path)
{
    for (qsizetype i = 0; i < state.entries.size(); ++i) {
        if (state.entries[i].path == path || state.entries[i].target == path)
            return i;
    }
    return -1;
}

IntentRecord::Contents contents()
{
    IntentRecord::Contents c;
    for (const Entry &e : std::as_const(state.entries))
        c.placements.append({e.sibling, e.target, e.before});
    // The announced sibling is not in the list yet, so it is added here to have the record name it
    // too.
    if (state.announced)
        c.placements.append({state.announced->sibling, state.announced->target, state.announced->before});
    c.pivot = state.pivot;
    return c;
}

// The error, or 0; without a data folder there is nowhere to keep it, and the
// renames go as before.
int writeRecord()
{
    if (state.recordCurrent)
        return 0;
    if (state.record.isEmpty())
        state.record = IntentRecord::newPath();
    if (state.record.isEmpty())
        return 0;
    if (const int error = IntentRecord::write(state.record, contents())) {
        // With a pivot set the record's path is kept: beforePivot() drops it itself, and
        // placeAll() carries on with the renames.
        if (!state.pivot) {
            IntentRecord::remove(state.record);
            state.record.clear();
        }
        return error;
    }
    state.recordCurrent = true;
    return 0;
}

// Forgets the pivot along with the record, so pivoted() is false from here on.
void dropRecord()
{
    IntentRecord::remove(state.record);
    state.record.clear();
    state.recordCurrent = false;
    state.pivot.reset();
}

int renameOnceMore(const Entry &entry)
{
    if (::rename(entry.sibling.constData(), entry.target.constData()) == 0)
        return 0;
    const int first = errno;
    if (::rename(entry.sibling.constData(), entry.target.constData()) == 0)
        return 0;
    return errno ? errno : first;
}

// What an outermost batch opens on and leaves behind: nothing of an earlier one.
[[maybe_unused]] bool settled()
{
    return state.entries.isEmpty() && !state.announced && !state.pivot && state.record.isEmpty()
           && !state.recordCurrent && !state.failed && state.tolerating == 0;
}

// What is still staged stays on disk under the record, for the next launch.
void leaveForLaunch()
{
    // Only memory is cleared. The discard() that close() runs afterwards then finds no sibling to
    // unlink and an empty record path.
    state.entries.clear();
    state.record.clear();
    state.recordCurrent = false;
    state.pivot.reset();
    state.failed = false;
    state.firstFailure.reset();
}
}

bool open()
{
    Q_ASSERT_X(state.depth > 0 || settled(), "StagedFiles::open", "an earlier batch left staged state behind");
    // The old depth is tested: the first call returns false and leaves 1, a nested call returns
    // true and leaves 2.
    return state.depth++ > 0;
}

void close()
{
    Q_ASSERT_X(state.depth > 0, "StagedFiles::close", "closed without a batch open");
    if (--state.depth > 0)
        return;
    Q_ASSERT_X(state.tolerating == 0, "StagedFiles::close", "an Optional outlived its batch");
    // Once the log has moved, the rest of the action follows it.
    if (state.pivot)
        placeAll();
    // Without a pivot this unlinks whatever was not placed. After placeAll() the list is already
    // empty.
    discard();
    Q_ASSERT_X(settled(), "StagedFiles::close", "the outermost batch left staged state behind");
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
        // The new entry goes to the end, so staging A, B and then A again places B first and A
        // second.
        state.entries.removeAt(at);
    }
    state.entries.append(Entry{path, target, sibling, IntentRecord::FileId::at(target)});
    // A record written earlier does not name this entry, so the next writeRecord() has to write it
    // again.
    state.recordCurrent = false;
    if (state.announced && state.announced->sibling == sibling)
        state.announced.reset(); // the record already names it
}

void announce(const QByteArray &target, const QByteArray &sibling)
{
    if (!active())
        return;
    // One announcement is held at a time; a further call replaces it.
    state.announced = Entry{QByteArray(), target, sibling, IntentRecord::FileId::at(target)};
    if (state.record.isEmpty())
        state.record = IntentRecord::newPath();
    if (!state.record.isEmpty())
        IntentRecord::write(state.record, contents(), false);
}

// Does nothing outside a batch or while a Suspended lives, because active() is false then.
void noteFailure(const QByteArray &path, int error)
{
    if (!active() || state.tolerating > 0)
        return;
    if (!state.failed)
        state.firstFailure = Failure{path, error};
    state.failed = true;
}

// Counted, so pairs can nest: after on, on, off, failures are still tolerated.
void tolerate(bool on)
{
    Q_ASSERT_X(on || state.tolerating > 0, "StagedFiles::tolerate", "more ends than starts");
    state.tolerating += on ? 1 : -1;
}

bool failed()
{
    return state.failed;
}

std::optional<Failure> failure()
{
    return state.firstFailure;
}

QByteArray readable(const QByteArray &path)
{
    // Only the depth is tested, not suspension: a staged sibling is still read while a Suspended
    // lives.
    if (state.depth == 0)
        return path;
    const qsizetype at = indexOf(path);
    return at < 0 ? path : state.entries[at].sibling;
}

Placed placeAll()
{
    Placed placed;
    // A single rename is atomic and needs no record. Two files, or one file after the log's swap,
    // could be left half done.
    if (state.entries.size() > 1 || (state.pivot && !state.entries.isEmpty())) {
        // A record that cannot be written stops the batch while no target has changed. After a
        // pivot it is too late to back out, so the renames go on.
        if (const int error = writeRecord(); error != 0 && !state.pivot) {
            placed.error = error;
            placed.failedTarget = state.entries.first().target;
            discard();
            return placed;
        }
    }
    QSet<QString> folders;
    while (!state.entries.isEmpty()) {
        const Entry entry = state.entries.first();
        if (const int error = renameOnceMore(entry)) {
            placed.error = error;
            placed.failedTarget = entry.target;
            break;
        }
        // Entries leave the list as they are placed, so after a break it holds exactly the refused
        // file and those behind it.
        state.entries.removeFirst();
        placed.targets << entry.target;
        folders << QFileInfo(QFile::decodeName(entry.target)).absolutePath();
    }
    // The set holds a folder once however many of its files changed, and the loop also runs after
    // a refused rename, for the files already in place.
    for (const QString &folder : std::as_const(folders))
        AtomicFile::syncFolder(folder);
    // If the second of three renames is refused, one target is in place and two siblings stay
    // under the record. If the first is refused without a pivot, nothing has changed and
    // everything is discarded.
    if (placed.error != 0 && (!placed.targets.isEmpty() || state.pivot) && !state.record.isEmpty()) {
        placed.leftForLaunch = true;
        leaveForLaunch();
        return placed;
    }
    discard();
    return placed;
}

void discard()
{
    for (const Entry &entry : std::as_const(state.entries))
        ::unlink(entry.sibling.constData());
    state.entries.clear();
    state.announced.reset();
    // Copied because dropRecord() resets it. The pivot's staged name is then unlinked only if the
    // file there has the `before` identity; a different file is left alone.
    const std::optional<IntentRecord::Pivot> pivot = state.pivot;
    dropRecord();
    if (pivot && IntentRecord::FileId::at(pivot->staged) == pivot->before)
        ::unlink(pivot->staged.constData());
    state.failed = false;
    state.firstFailure.reset();
}

int beforePivot(const IntentRecord::Pivot &pivot)
{
    // With nothing staged no pivot is stored either, so pivoted() stays false after such a swap.
    if (state.depth == 0 || state.entries.isEmpty())
        return 0;
    state.pivot = pivot;
    // Forces a rewrite, since a record written so far does not name the pivot.
    state.recordCurrent = false;
    if (const int error = writeRecord()) {
        // The pivot is dropped with the record, but the staged files remain in the batch.
        dropRecord();
        return error;
    }
    return 0;
}

void pivotTakenBack()
{
    Q_ASSERT_X(!state.pivot || state.depth > 0, "StagedFiles::pivotTakenBack", "a swap outside a batch");
    // The staged files stay. placeAll() writes a new record if more than one of them is left.
    if (state.pivot)
        dropRecord();
}

bool pivoted()
{
    Q_ASSERT_X(!state.pivot || state.depth > 0, "StagedFiles::pivoted", "a swap outside a batch");
    return state.pivot.has_value();
}


// A counter rather than a flag, so these may nest; writes are staged again once the last one is
// gone.
Suspended::Suspended()
{
    ++state.suspended;
}

Suspended::~Suspended()
{
    Q_ASSERT(state.suspended > 0);
    --state.suspended;
}

} // namespace StagedFiles
