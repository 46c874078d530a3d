#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Replaces a file that another process may rewrite at any moment, but only while it
// still holds the bytes the caller's new content was built from. The new content is
// staged completely first (atomically, in the same folder), so that the file is
// re-read and checked as late as possible: between the last check and the rename
// there are only a stat and the rename itself. A writer that replaces the file by
// rename in that gap is the one case this cannot see; there is no lock to take.
namespace ConditionalReplace {

enum class Outcome {
    Replaced, // the file held `expected` and now holds the new bytes
    Changed,  // the file no longer held `expected` (or vanished): nothing written
    Failed,   // staging or the rename failed: nothing written
};

Outcome replaceIfUnchanged(const QString &path, const QByteArray &expected, const QByteArray &bytes);

// The moments at which a test may act as the other writer.
enum class Moment {
    Staged,  // the new content is staged; the file is about to be re-read
    Checked, // the re-read matched; only the identity check and the rename remain
};
using Hook = std::function<void(Moment)>;
void setHookForTesting(Hook hook);

} // namespace ConditionalReplace
