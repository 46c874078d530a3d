#pragma once

#include "data/JsonFile.h"
#include "platform/AtomicFile.h"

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
// The same for a failure the action holds as a value (its batch's, its log edit's).
QString saveFailed(const std::optional<AtomicFile::Failure> &failure, const QString &fallback);

// An action whose batch failed after some of its files changed: "<done>, but
// <file> couldn't be saved: <cause>." and, when the rest waits under its intent
// record, that the next launch finishes it. Never "Nothing was changed."
QString finishedInPart(const QString &done, const AtomicFile::Batch &batch);


} // namespace FileTrouble
