// The fast session-log reader against the general one: where the fast one answers,
// both must read the same log, and reading on from any prefix must read it too.

#include "FuzzTarget.h"

#include "data/SessionRecords.h"
#include "engine/SessionLogDecoder.h"
#include "support/SessionLogText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    SessionLogDecoder::Resume resume;
    const auto fast = SessionLogDecoder::decode(bytes, &resume);
    if (!fast)
        return 0;
    const auto general = SessionsFile::decode(bytes);
    FUZZ_CHECK(general.has_value());
    const QStringList expected = describe(*SessionLog::fromRows(general->sessions));
    FUZZ_CHECK(describe(*fast) == expected);
    FUZZ_CHECK(fast->allRows() == general->sessions);

    // The same bytes read on from a shared prefix: kept rows plus the rest.
    if (!resume.rows.empty()) {
        const qsizetype prefix = resume.rows[resume.rows.size() / 2].offset;
        auto copy = std::make_shared<SessionLog>(*fast);
        SessionLogDecoder::Resume again = resume;
        if (SessionLogDecoder::decodeFrom(copy, again, bytes, prefix))
            FUZZ_CHECK(describe(*copy) == expected && copy->allRows() == general->sessions);
    }
    return 0;
}
