// The invoice preferences as found on disk, then one rate saved: an unusable file
// stays byte for byte; a usable one gets the rate and keeps every other key.

#include "FuzzTarget.h"

#include "data/JsonFile.h"
#include "data/PrefsStore.h"
#include "support/TestEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TestEnvironment env;
    const QString name = QString(kInvoicePrefsFileName);
    const QByteArray bytes = fuzzBytes(data, size);
    FUZZ_CHECK(env.writeDataFile(name, bytes));
    const QString project = QStringLiteral("\uFEFFFuzz \u00e9");

    const JsonFile::Read before = JsonFile::parse(bytes, JsonFile::TopLevel::Object);
    PrefsStore::setRate(project, 42.5);
    const QByteArray after = env.readDataFile(name);
    if (before.state != JsonFile::State::Good) {
        FUZZ_CHECK(after == bytes);
        return 0;
    }
    FUZZ_CHECK(PrefsStore::rate(project) == 42.5);
    const QJsonObject written = JsonFile::parse(after, JsonFile::TopLevel::Object).value.toObject();
    for (const QString &key : before.value.toObject().keys())
        FUZZ_CHECK(written.contains(key));
    return 0;
}
