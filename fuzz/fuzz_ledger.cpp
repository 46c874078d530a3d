// The invoice ledger and its dates: decoding never crashes, the date readers take
// whatever text the ledger holds, and a write of what was read keeps every string.

#include "FuzzTarget.h"

#include "data/InvoiceDates.h"
#include "data/InvoiceRecord.h"
#include "data/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    if (const auto records = InvoiceLedger::decode(bytes)) {
        for (const InvoiceRecord &record : *records) {
            for (const auto &text : {record.issue_date, record.paid_date, record.generated_at}) {
                if (!text)
                    continue;
                if (const auto day = InvoiceDates::parseLong(*text))
                    FUZZ_CHECK(day->isValid());
                if (const auto day = InvoiceDates::parseIssueDate(*text))
                    FUZZ_CHECK(day->isValid());
            }
        }
    }
    const JsonFile::Read read = JsonFile::parse(bytes, JsonFile::TopLevel::Any);
    if (read.state == JsonFile::State::Good) {
        const JsonFile::Read again = JsonFile::parse(JsonFile::serialize(read.value), JsonFile::TopLevel::Any);
        FUZZ_CHECK(again.state == JsonFile::State::Good);
        FUZZ_CHECK(stringsOf(again.value) == stringsOf(read.value));
    }
    return 0;
}
