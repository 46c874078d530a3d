#pragma once

#include "platform/IntentRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

// Whole-file replacement: the bytes go to a temporary sibling that then takes the
// old file's place in one rename, so no reader (the tracker included) ever sees a
// half-written file. Every write is checked to its last byte and the file is synced
// before the rename: a failed write (a full disk, a file-size limit, an I/O error)
// leaves the old file exactly as it was, and says why.
class AtomicFile
{
public:
    static bool write(const QString &path, const QByteArray &bytes);

    // The same for content produced in a stream (a PDF, say): `produce` writes into
    // the temporary file and says whether it succeeded; only then, and only when
    // every byte it wrote reached the file, does the file take the old one's place.
    using Producer = std::function<bool(QIODevice &device)>;
    static bool writeWith(const QString &path, const Producer &produce);

    // Why the last write on this thread failed; none when it succeeded. An action
    // that reports a failed write asks right after it, on the same thread; an action
    // that writes several files asks its batch instead.
    struct Failure
    {
        QString path;
        int error = 0; // errno; 0 when the producer failed without an error of the system's
    };
    // Forgets the last failure: an action that is about to write, or to refuse without
    // writing, never reports an earlier action's cause.
    static void startAction();
    static std::optional<Failure> lastFailure();
    // Records a failure for `path`: a writer that staged its bytes under another name
    // puts the failure under the name the user knows.
    static void blame(const QString &path, int error);

    // While a batch is open on a thread, the writes made there only stage their
    // bytes (checked and synced) beside their files, and reads through RegularFile
    // see the staged bytes; commit() then puts every file in place, one rename each,
    // under an intent record (see IntentRecord) so that a crash between two renames is
    // finished at the next launch. A write that could not be staged fails the whole
    // batch, so that an action that writes several files leaves all of them as they
    // were on a full disk. A batch opened inside another joins it: the outer one commits.
    class Batch
    {
    public:
        Batch();
        ~Batch(); // what was not committed is thrown away
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        // False when a write failed to stage (nothing was replaced) or a rename
        // failed; replaced() then names the files already in place.
        bool commit();
        bool failed() const;
        QStringList replaced() const { return m_replaced; }
        // Why the batch failed: the first write that could not be staged, or the
        // rename that was refused. Its own, whatever other writes did on the thread.
        std::optional<Failure> failure() const;
        // Whether any file of the action changed: a file put in place, or the session
        // log swapped under this batch.
        bool changedAny() const;
        // A refused rename left the rest staged under the record: the next launch
        // finishes the action.
        bool leftForLaunch() const { return m_leftForLaunch; }

        // The session log is about to be swapped inside the open batch (see
        // IntentRecord::Pivot); the error, or 0. Nothing to do without an open batch.
        static int beforeLogSwap(const IntentRecord::Pivot &pivot);
        // The swap was taken back at once: the action has not started after all.
        static void logSwapTakenBack();
        // After a swap that stood inside an open batch: the old log, now at the staging
        // name, is the batch's to remove once its record is gone.
        static bool holdsLogSwap();

        // A write made while one of these lives may fail without failing the batch
        // (a copy the action can do without); when it succeeds it is placed with the rest.
        class Optional
        {
        public:
            Optional();
            ~Optional();
            Optional(const Optional &) = delete;
            Optional &operator=(const Optional &) = delete;
        };

    private:
        bool m_joined = false;
        bool m_pivoted = false;
        bool m_leftForLaunch = false;
        QStringList m_replaced;
        std::optional<Failure> m_failure;
    };

    // Writes at once even inside a batch: for writers that stage and swap by
    // themselves, such as a replacement conditional on the file's content.
    static bool writeNow(const QString &path, const QByteArray &bytes);

    // While one lives, writes on this thread leave lastFailure() as it was: for a
    // writer's own bookkeeping files, so that they never hide why the user's write failed.
    class Quiet
    {
    public:
        Quiet();
        ~Quiet();
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;
    };

    // Makes a rename inside `folder` durable; a file system that cannot sync
    // folders is left as it is.
    static void syncFolder(const QString &folder);

    // Writes fail (as with EIO) for paths the hook answers true for, after their
    // content was written: the seam for tests that need a failure on a path the
    // kernel would accept.
    using FaultHook = std::function<bool(const QString &path)>;
    static void setFaultHookForTesting(FaultHook hook);
};
