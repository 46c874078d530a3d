#include "data/FileTrouble.h"

#include "data/AppDataPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace FileTrouble {

namespace {
QString kindTrouble(const QByteArray &path, qint64 maxBytes)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ELOOP)
            return QStringLiteral("it is a link that leads nowhere");
        return QStringLiteral("it can't be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not a regular file");
    if (st.st_size > maxBytes)
        return QStringLiteral("it is larger than %1 MB").arg(maxBytes >> 20);
    return QString();
}

QString contentTrouble(const QByteArray &bytes, JsonFile::TopLevel expected)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("it is not valid JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset);
    if (expected == JsonFile::TopLevel::Object && !doc.isObject())
        return QStringLiteral("it holds a list where an object belongs");
    if (expected == JsonFile::TopLevel::Array && !doc.isArray())
        return QStringLiteral("it holds an object where a list belongs");
    return QString();
}
} // namespace

std::optional<QString> describe(const QString &name, JsonFile::TopLevel expected, qint64 maxBytes)
{
    const QString path = AppDataPaths::filePath(name);
    const RegularFile::Read file = RegularFile::read(path, maxBytes);
    if (file.state == RegularFile::State::Missing)
        return std::nullopt;
    if (file.state == RegularFile::State::Unusable) {
        const QString kind = kindTrouble(QFile::encodeName(path), maxBytes);
        return kind.isEmpty() ? QStringLiteral("it can't be opened") : kind;
    }
    const QString content = contentTrouble(file.bytes, expected);
    if (content.isEmpty())
        return std::nullopt;
    return content;
}

QString nothingChanged(const QString &name)
{
    return QStringLiteral("Couldn't read %1. Nothing was changed.").arg(name);
}

} // namespace FileTrouble
