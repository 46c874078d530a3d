#pragma once

#include "data/JsonFile.h"

#include <QString>
#include <optional>

// Why a data-folder file that is there cannot be used, in words a notice can show
// after "… can't be read: ". Only the file's kind, size, bytes and top level are
// judged; what a store expects inside is for the store to say.
namespace FileTrouble {

// None when the file is missing or is JSON with the expected top level.
std::optional<QString> describe(const QString &name, JsonFile::TopLevel expected,
                                qint64 maxBytes = RegularFile::kSettingsMaxBytes);

// "Couldn't read <name>. Nothing was changed.": an action refused because a file it
// needs cannot be used.
QString nothingChanged(const QString &name);

// Why the system refused a write, after "Couldn't save <name>: ": "the disk is full",
// "the file is too large", "the disk refused the write", or the system's own words.
QString writeCause(int error);

// "Couldn't save <name>: <cause>. Nothing was changed.", naming the file and the
// cause of the last failed write on this thread; `fallback` when that write failed
// for no reason of the system's (or no write failed).
QString saveFailed(const QString &fallback);


} // namespace FileTrouble
