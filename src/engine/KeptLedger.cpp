#include "engine/KeptLedger.h"

#include "data/AppDataPaths.h"
#include "engine/FileStamp.h"

#include <mutex>

namespace KeptLedger {

namespace {

struct Kept
{
    std::mutex mutex;
    QString path; // a test's data folder differs from the one before
    FileStamp stamp;
    std::shared_ptr<const InvoiceLedger::Read> value;
};

} // namespace

std::shared_ptr<const InvoiceLedger::Read> read()
{
    static Kept kept;
    const QString path = AppDataPaths::filePath(kInvoicesFileName);
    std::lock_guard lock(kept.mutex);
    const FileStamp now = FileStamp::of(path);
    if (kept.value && kept.path == path && kept.stamp.stillHolds(now))
        return kept.value;
    // Taken before the read: a change while reading shows next time.
    kept.path = path;
    kept.stamp = now;
    InvoiceLedger::Read next = InvoiceLedger::read();
    if (!kept.value || !(next == *kept.value))
        kept.value = std::make_shared<const InvoiceLedger::Read>(std::move(next));
    return kept.value;
}

QList<InvoiceRecord> records()
{
    return read()->records;
}

} // namespace KeptLedger
