#pragma once

#include "engine/SessionLog.h"

#include <QByteArrayView>

// A reader of "sessions.json" that goes straight from the bytes to a SessionLog,
// several times faster than the general JSON reader and without building a document
// or a list of rows on the way. It is deliberately narrow: anything unusual (escaped
// keys, repeated keys, exponents, deep nesting, a byte order mark, a fault) makes it
// step aside, and the general reader decides. Where it does answer, it answers as
// the general reader would.
namespace SessionLogDecoder {
// None when the general reader must decide.
std::shared_ptr<const SessionLog> decode(QByteArrayView bytes);
}
