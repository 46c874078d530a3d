#pragma once

#include "data/SessionsStore.h"
#include "models/ArchiveGroup.h"
#include "platform/AtomicFile.h"

#include <QString>
#include <optional>

class ArchiveData;

// The file edits behind the Archive's context menu. Each reports whether it got
// through; a failure leaves the model, its selection and its search as they were,
// and names the step that failed.
class ArchiveActions
{
public:
    enum class Step { none, logs, bundles, drafts, hiddenList };

    struct Result
    {
        Step failed = Step::none;
        // Why the action changed nothing, when the step alone doesn't say: a delete whose
        // session no longer looks as its alert showed it (the tracker added to it), a
        // hidden list that can't be read, a file the disk refused. Empty otherwise.
        QString refusal;
        bool changedFiles = false; // a failure after part of the action was written
        bool ok() const { return failed == Step::none; }
    };

    explicit ArchiveActions(ArchiveData &data) : m_data(data) {}

    // Takes the session out of every bundle: it is live again.
    Result restoreToProjects(const ArchiveGroup &group);
    // Hides the session from the Archive for good; nothing else changes.
    Result clearFromList(const ArchiveGroup &group);
    // Removes the session's rows, then its bundle and draft references and its
    // hidden entry, stopping at the first step that fails. `group` is the session as
    // the alert showed it: when the log holds other rows or another total for it now,
    // nothing is removed.
    Result deleteSession(const ArchiveGroup &group);
    // The same in two halves: the files, on any thread (the log's worker), then the
    // model following them, on the UI thread.
    static Result deleteFiles(const ArchiveGroup &group);
    void afterDelete(const Result &result, const QString &name);

    static QString deleteTitle();
    static QString deleteMessage(const ArchiveGroup &group);
    // The text a failed action shows; empty for success.
    static QString failureMessage(const Result &result, bool deleting);

private:
    // A file the delete changes exists but cannot be used: nothing is written.
    static Result refuseUnusable();
    // Stages the session's removal from the bundles, drafts and hidden list.
    static Result stripReferences(const QString &name, const AtomicFile::Batch &batch);
    static QString logRefusal(const QString &name, const SessionsStore::AsShown &done);
    void finish(const Result &result, const QString &name, bool dropSelection);

    ArchiveData &m_data;
};
