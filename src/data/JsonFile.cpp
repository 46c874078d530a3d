#include "data/JsonFile.h"

#include "data/AppDataPaths.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace JsonFile {

Read parse(const QByteArray &bytes, TopLevel expected)
{
    Read result;
    result.bytes = bytes;
    result.state = State::Unusable;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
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

Read readPath(const QString &path, TopLevel expected)
{
    Read result;
    if (path.isEmpty() || !QFile::exists(path))
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.state = State::Unusable;
        return result;
    }
    return parse(file.readAll(), expected);
}

Read read(const QString &name, TopLevel expected)
{
    return readPath(AppDataPaths::filePath(name), expected);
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

namespace {
template<typename Container>
EditResult editContainer(const QString &name, TopLevel kind,
                         const std::function<bool(Container &)> &edit, Format format)
{
    const Read current = read(name, kind);
    if (current.state == State::Unusable)
        return EditResult::Refused;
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

EditResult editObject(const QString &name, const std::function<bool(QJsonObject &)> &edit, Format format)
{
    return editContainer<QJsonObject>(name, TopLevel::Object, edit, format);
}

EditResult editArray(const QString &name, const std::function<bool(QJsonArray &)> &edit, Format format)
{
    return editContainer<QJsonArray>(name, TopLevel::Array, edit, format);
}

} // namespace JsonFile
