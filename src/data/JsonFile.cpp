#include "data/JsonFile.h"

#include "data/AppDataPaths.h"
#include "platform/AtomicFile.h"
#include "platform/StorageCategory.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace JsonFile {

namespace {
// Qt's parser drops a U+FEFF that starts a string, so a key or a text would lose it
// on the way to the next write. Written as an escape it survives; outside a string
// the bytes are not valid JSON either way, so only a leading byte-order mark needs
// to stay as it is.
QByteArray keepingByteOrderMarks(const QByteArray &bytes)
{
    static const QByteArray mark("\xEF\xBB\xBF");
    const qsizetype skip = bytes.startsWith(mark) ? mark.size() : 0;
    qsizetype at = bytes.indexOf(mark, skip);
    if (at < 0)
        return bytes;
    QByteArray escaped;
    escaped.reserve(bytes.size() + bytes.size() / 16);
    qsizetype from = 0;
    for (; at >= 0; at = bytes.indexOf(mark, from)) {
        escaped.append(bytes.constData() + from, at - from);
        escaped.append("\\ufeff");
        from = at + mark.size();
    }
    escaped.append(bytes.constData() + from, bytes.size() - from);
    return escaped;
}
}

Read parse(const QByteArray &bytes, TopLevel expected)
{
    Read result;
    result.bytes = bytes;
    result.state = State::Unusable;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(keepingByteOrderMarks(bytes), &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return result;
    if (doc.isObject()) {
        if (expected == TopLevel::Array)
            return result;
        result.value = doc.object();
    } else {
        if (expected == TopLevel::Object)
            return result;
        result.value = doc.array();
    }
    result.state = State::Good;
    return result;
}

Read readPath(const QString &path, TopLevel expected, qint64 maxBytes)
{
    RegularFile::Read file = RegularFile::read(path, maxBytes);
    if (file.state != State::Good) {
        Read result;
        result.state = file.state;
        return result;
    }
    return parse(file.bytes, expected);
}

Read read(const QString &name, TopLevel expected, qint64 maxBytes)
{
    return readPath(AppDataPaths::filePath(name), expected, maxBytes);
}

QByteArray serialize(const QJsonValue &value, Format format)
{
    const auto mode = format == Format::Pretty ? QJsonDocument::Indented : QJsonDocument::Compact;
    // QJsonObject keeps its keys sorted, so sorted output comes for free.
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(mode);
    return QJsonDocument(value.toObject()).toJson(mode);
}

bool write(const QString &name, const QJsonValue &value, Format format)
{
    AppDataPaths::ensureSupportDir();
    return AtomicFile::write(AppDataPaths::filePath(name), serialize(value, format));
}

bool writePath(const QString &path, const QJsonValue &value, Format format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::write(path, serialize(value, format));
}

namespace {
template<typename Container>
EditResult editContainer(const QString &name, TopLevel kind,
                         const std::function<bool(Container &)> &edit, Format format, qint64 maxBytes)
{
    const Read current = read(name, kind, maxBytes);
    if (current.state == State::Unusable) {
        // Writing would replace what may still be the user's data with a fresh file.
        qCWarning(lcStorage, "Left %s as it is and did not save the change: it cannot be read",
                  qUtf8Printable(name));
        return EditResult::Refused;
    }
    Container content;
    if (current.state == State::Good) {
        if constexpr (std::is_same_v<Container, QJsonObject>)
            content = current.value.toObject();
        else
            content = current.value.toArray();
    }
    if (!edit(content))
        return EditResult::Unchanged;
    return write(name, content, format) ? EditResult::Written : EditResult::WriteFailed;
}
}

EditResult editObject(const QString &name, const std::function<bool(QJsonObject &)> &edit, Format format,
                      qint64 maxBytes)
{
    return editContainer<QJsonObject>(name, TopLevel::Object, edit, format, maxBytes);
}

EditResult editArray(const QString &name, const std::function<bool(QJsonArray &)> &edit, Format format,
                     qint64 maxBytes)
{
    return editContainer<QJsonArray>(name, TopLevel::Array, edit, format, maxBytes);
}

} // namespace JsonFile
