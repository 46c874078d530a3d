// The start-time and date readers over any text: a point in time they give is valid.

#include "FuzzTarget.h"

#include "data/InternetDateTime.h"
#include "data/InvoiceDates.h"
#include "data/StartedTimestamp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    if (const auto t = StartedTimestamp::parseTolerant(text))
        FUZZ_CHECK(t->isValid());
    if (const auto t = StartedTimestamp::parseInternetDateTime(text))
        FUZZ_CHECK(t->isValid());
    if (const auto t = InternetDateTime::parse(text))
        FUZZ_CHECK(t->isValid());
    if (const auto d = InvoiceDates::parseLong(text))
        FUZZ_CHECK(d->isValid());
    if (const auto d = InvoiceDates::parseIssueDate(text))
        FUZZ_CHECK(d->isValid());
    return 0;
}
