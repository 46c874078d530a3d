// Planned projects: what decodes, encodes, and decodes again to the same project.

#include "FuzzTarget.h"

#include "data/JsonFile.h"
#include "data/PlannedProject.h"

// Takes each object of a top-level JSON array through fromJson, toJson and fromJson again, and
// aborts if the second decode fails or differs from the first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const JsonFile::Read read = JsonFile::parse(fuzzBytes(data, size), JsonFile::TopLevel::Array);
    if (read.state != JsonFile::State::Good)
        return 0;
    for (const QJsonValue &value : read.value.toArray()) {
        if (!value.isObject())
            continue;
        const auto project = PlannedProject::fromJson(value.toObject());
        if (!project)
            continue;
        const auto encoded = project->toJson();
        // A decoded project that yields no encoding is passed over, not treated as a broken
        // property.
        if (!encoded)
            continue;
        const auto decoded = PlannedProject::fromJson(*encoded);
        // Must come before the comparison, which dereferences the optional.
        FUZZ_CHECK(decoded.has_value());
        FUZZ_CHECK(*decoded == *project);
    }
    return 0;
}
