#pragma once

#include "platform/RegularFile.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

// The shared rules for every JSON file in the data folder: read whole, tell a
// missing file from one that exists but cannot be used, write whole and atomically,
// and edit generic JSON so that members an edit does not own survive.
namespace JsonFile {

// Missing: no file, the store's empty value, safe to write. Unusable: something is
// at the name but it cannot be read (not a regular file, too large for its kind, a
// link to nowhere) or is not JSON of the expected kind: never write over it.
using State = RegularFile::State;

struct Read
{
    State state = State::Missing;
    QJsonValue value;  // the top level when Good
    QByteArray bytes;  // what was on disk (empty when missing)
};

enum class TopLevel { Object, Array, Any };

// Reads a file by absolute path; a file over `maxBytes` is unusable.
Read readPath(const QString &path, TopLevel expected = TopLevel::Any,
              qint64 maxBytes = RegularFile::kSettingsMaxBytes);
// Reads a file of the data folder by name.
Read read(const QString &name, TopLevel expected = TopLevel::Any,
          qint64 maxBytes = RegularFile::kSettingsMaxBytes);

// Parses bytes; a top level of another kind than `expected` is Unusable.
Read parse(const QByteArray &bytes, TopLevel expected);

enum class Format { Pretty, Compact };

// Pretty output is indented with one member a line; objects come out with their
// keys in ascending order.
QByteArray serialize(const QJsonValue &value, Format format = Format::Pretty);

// Creates the data folder, then replaces `name` atomically. True only when written.
bool write(const QString &name, const QJsonValue &value, Format format = Format::Pretty);
// The same for a file by absolute path: its folder is created, then it is replaced.
bool writePath(const QString &path, const QJsonValue &value, Format format = Format::Pretty);

enum class EditResult {
    Written,     // the edit changed something and it is on disk
    Unchanged,   // the edit asked for no write
    Refused,     // the file exists but could not be used: left untouched
    WriteFailed, // the edit was valid but the write did not happen
};

// Read-modify-write of a file whose top level is an object (or an array). A missing
// file starts from {} ([]). The edit returns false to ask for no write.
EditResult editObject(const QString &name, const std::function<bool(QJsonObject &)> &edit,
                      Format format = Format::Pretty, qint64 maxBytes = RegularFile::kSettingsMaxBytes);
EditResult editArray(const QString &name, const std::function<bool(QJsonArray &)> &edit,
                     Format format = Format::Pretty, qint64 maxBytes = RegularFile::kSettingsMaxBytes);

} // namespace JsonFile
