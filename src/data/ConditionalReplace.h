#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Replaces a file that another process may rewrite at any moment, but only while it
// still holds the bytes the caller's new content was built from. No lock is taken,
// so the check is made as late as possible:
//   1. the new content is staged completely beside the file (atomically);
//   2. the file is re-read and compared with the expected bytes;
//   3. its identity is checked once more, and the staged file is swapped in with
//      one atomic exchange of the two names;
//   4. the file that was swapped out is looked at: when it is not the one that was
//      read, another writer replaced it in the last instant, and it is swapped back
//      at once, so its content wins and the caller starts over.
// What is left is a writer that replaces the file twice within steps 3 and 4; on a
// file system without the exchange, a plain rename follows step 3.
namespace ConditionalReplace {

enum class Outcome {
    Replaced, // the file held `expected` and now holds the new bytes
    Changed,  // the file no longer held `expected` (or vanished): nothing written
    Failed,   // staging or the rename failed: nothing written
};

Outcome replaceIfUnchanged(const QString &path, const QByteArray &expected, const QByteArray &bytes);

// The moments at which a test may act as the other writer.
enum class Moment {
    Staged,    // the new content is staged; the file is about to be re-read
    Checked,   // the re-read matched; the identity check and the exchange remain
    Swapping,  // the identity matched; only the exchange itself remains
};
using Hook = std::function<void(Moment)>;
void setHookForTesting(Hook hook);

} // namespace ConditionalReplace
