/*
 * Turns failures to read or write a file into phrases for a message. On the reading side, describe
 * reads the file once, then asks kindTrouble about a file that could not be read and
 * contentTrouble about the bytes of one that could. On the writing side, writeCause words the
 * system's error number, and saveFailed and finishedInPart build their sentences round it.
 */
#include "data/FileTrouble.h"

#include "data/AppDataPaths.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace FileTrouble {

namespace {
// Runs after a read has failed and looks at the path afresh, following links. An empty result
// means that stat finds nothing wrong, as when the file is an ordinary one that this user has no
// permission to open.
QString kindTrouble(const QByteArray &path, qint64 maxBytes)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        // The caller has already returned for a missing file, so a path that does not resolve here
        // is taken for a broken link. ELOOP covers links that lead round in a circle.
        if (errno == ENOENT || errno == ELOOP)
            return QStringLiteral("it is a link that leads nowhere");
        return QStringLiteral("it can't be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not a regular file");
    // The shift divides by 1,048,576, so a limit of 67,108,864 bytes is shown as 64 MB.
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
        // When the kind explains nothing, a general phrase stands in, so an unusable file does not
        // end up with an empty explanation.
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

QString writeCause(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EFBIG:
        return QStringLiteral("the file is too large");
    case EIO:
    case EROFS:
        return QStringLiteral("the disk refused the write");
    case EISDIR:
        return QStringLiteral("something that isn't a file has that name");
    default:
        // Lower case, because the phrase continues a sentence after a colon.
        return QString::fromLocal8Bit(std::strerror(error)).toLower();
    }
}

QString saveFailed(const QString &fallback)
{
    return saveFailed(AtomicFile::lastFailure(), fallback);
}

QString finishedInPart(const QString &done, const AtomicFile::Batch &batch)
{
    const std::optional<AtomicFile::Failure> failure = batch.failure();
    QString text = done;
    if (failure) {
        // An error of 0 means there is no system error to put into words, though the failure still
        // names its file.
        const QString cause = failure->error != 0 ? writeCause(failure->error) : QStringLiteral("it couldn't be written");
        text += QStringLiteral(", but %1 couldn't be saved: %2.").arg(QFileInfo(failure->path).fileName(), cause);
    } else {
        text += QStringLiteral(", but not every file could be saved.");
    }
    if (batch.leftForLaunch())
        text += QStringLiteral(" The rest is saved the next time Hourloom starts.");
    return text;
}

QString saveFailed(const std::optional<AtomicFile::Failure> &failure, const QString &fallback)
{
    if (!failure || failure->error == 0)
        return fallback;
    return QStringLiteral("Couldn't save %1: %2. Nothing was changed.")
        .arg(QFileInfo(failure->path).fileName(), writeCause(failure->error));
}

} // namespace FileTrouble
