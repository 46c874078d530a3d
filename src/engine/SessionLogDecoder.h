#pragma once

#include "engine/SessionLogBuilder.h"

#include <QByteArrayView>

#include <functional>

// A reader of "sessions.json" that goes straight from the bytes to a SessionLog,
// several times faster than the general JSON reader and without building a document
// or a list of rows on the way. It is deliberately narrow: anything unusual (escaped
// keys, repeated keys, exponents, deep nesting, a byte order mark, a fault) makes it
// step aside, and the general reader decides. Where it does answer, it answers as
// the general reader would.
namespace SessionLogDecoder {

// Where the reader stood after each row of the list. Kept beside a log, it lets
// later bytes that share a prefix with these (the tracker appends a row or updates
// the last ones) be read from the last whole row inside that prefix.
struct Resume
{
    struct RowEnd
    {
        qsizetype offset = 0; // just past the row's "}"
        SessionLogBuilder::Extent extent;
    };
    std::vector<RowEnd> rows;
    unsigned keysBeforeList = 0; // top-level keys read before "sessions"
    qsizetype size = 0;          // of the bytes read

    void clear() { rows.clear(); }
};

// None when the general reader must decide. With `resume`, records where each row ends.
std::shared_ptr<SessionLog> decode(QByteArrayView bytes, Resume *resume = nullptr);

// The bytes of the file from `from` up to `until` (-1: to its end), read when asked
// for; a view need only last until the next call.
using Source = std::function<QByteArrayView(qsizetype from, qsizetype until)>;

// Brings `log`, read by decode() from earlier bytes, up to the `size` bytes of
// `source`, whose first `prefix` and last `suffix` bytes equal the earlier ones: keeps
// the rows that end within the prefix and reads the rest, up to where the old rows of
// the suffix can be put back as they were (of an edit in the middle, only the rows it
// changed are asked for). False when reading must start over: the prefix ends before
// the first row ends, or the rest is not for this reader. Then `log` and `resume` are
// spoilt.
bool decodeFrom(std::shared_ptr<SessionLog> &log, Resume &resume, const Source &source, qsizetype size,
                qsizetype prefix, qsizetype suffix);
// The same over the whole of the new bytes.
bool decodeFrom(std::shared_ptr<SessionLog> &log, Resume &resume, QByteArrayView bytes, qsizetype prefix,
                qsizetype suffix = 0);

} // namespace SessionLogDecoder
