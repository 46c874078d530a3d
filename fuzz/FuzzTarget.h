#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// One fuzz target: libFuzzer calls it with every input it makes, and the replay
// program with every file of the target's corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken property is a crash, so that libFuzzer keeps the input and the replay fails.
#define FUZZ_CHECK(condition)                                                                                    \
    do {                                                                                                         \
        if (!(condition)) {                                                                                      \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                        \
        }                                                                                                        \
    } while (false)

// Every key and text of a JSON value, in document order: what a write must keep.
inline void collectStrings(const QJsonValue &value, QStringList &into)
{
    if (value.isString()) {
        into.append(value.toString());
    } else if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectStrings(v, into);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            into.append(it.key());
            collectStrings(it.value(), into);
        }
    }
}

inline QStringList stringsOf(const QJsonValue &value)
{
    QStringList strings;
    collectStrings(value, strings);
    return strings;
}
