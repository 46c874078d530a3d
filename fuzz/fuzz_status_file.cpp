// The tracker's status file: any bytes give a state, never a crash or an overflow.

#include "FuzzTarget.h"

#include "tracker/CoreStatusFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    for (const qint64 now : {qint64(0), qint64(1'700'000'000'000), std::numeric_limits<qint64>::max()}) {
        const CoreStatusFile::Reading reading = CoreStatusFile::parse(bytes, now);
        FUZZ_CHECK(reading.pendingIdleSeconds >= 0);
    }
    return 0;
}
