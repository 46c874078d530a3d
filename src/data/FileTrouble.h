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

} // namespace FileTrouble
