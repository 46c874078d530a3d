// Idle settings as found on disk: any bytes load, and what loads saves and loads back
// the same.

#include "FuzzTarget.h"

#include "data/IdleSettingsStore.h"
#include "support/TestEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TestEnvironment env;
    FUZZ_CHECK(env.writeDataFile(IdleSettingsStore::fileName, fuzzBytes(data, size)));
    const IdleSettings loaded = IdleSettingsStore::load();
    FUZZ_CHECK(IdleSettingsStore::save(loaded));
    FUZZ_CHECK(IdleSettingsStore::load() == loaded);
    return 0;
}
