#include "data/InvoiceGenerationFiles.h"

#include "data/AppDataPaths.h"
#include "data/ClientsStore.h"
#include "data/ConditionalReplace.h"
#include "data/InvoiceRecord.h"
#include "data/InvoicesStore.h"
#include "data/JsonFile.h"
#include "data/PdfFileName.h"
#include "data/ProjectsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <algorithm>

#include <unistd.h>

namespace InvoiceGenerationFiles {

namespace {

bool ledgerUsable()
{
    const JsonFile::Read ledger = JsonFile::read(kInvoicesFileName, JsonFile::TopLevel::Array);
    if (ledger.state != JsonFile::State::Good)
        return ledger.state == JsonFile::State::Missing;
    const QJsonArray entries = ledger.value.toArray();
    return std::all_of(entries.begin(), entries.end(), [](const QJsonValue &v) { return v.isObject(); });
}

} // namespace

std::optional<QString> firstUnusable()
{
    if (!ProjectsStore::read())
        return QString(kProjectsFileName);
    if (!ClientsStore::read())
        return QString(kClientsFileName);
    if (!ledgerUsable())
        return QString(kInvoicesFileName);
    return std::nullopt;
}

Saved capture(const QString &name)
{
    Saved saved;
    saved.name = name;
    QFile file(AppDataPaths::filePath(name));
    saved.existed = file.exists();
    if (saved.existed && file.open(QIODevice::ReadOnly))
        saved.bytes = file.readAll();
    return saved;
}

bool restoreIfUnchanged(const Saved &before, const Saved &written)
{
    const QString path = AppDataPaths::filePath(before.name);
    const Saved now = capture(before.name);
    if (now.existed == before.existed && now.bytes == before.bytes)
        return true;
    if (now.existed != written.existed || now.bytes != written.bytes)
        return false; // someone else's change since: theirs stands
    if (!before.existed)
        return QFile::remove(path);
    return ConditionalReplace::replaceIfUnchanged(path, written.bytes, before.bytes)
        == ConditionalReplace::Outcome::Replaced;
}

std::optional<Blocked> whyUnwritable(const QString &path)
{
    const QFileInfo target(path);
    if (QFile::encodeName(target.fileName()).size() > PdfFileName::kMaxNameBytes)
        return Blocked::nameTooLong;
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return Blocked::folderMissing;
    if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return Blocked::folderReadOnly;
    if (!RegularFile::replaceable(path))
        return Blocked::notAFile;
    if (target.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return Blocked::fileReadOnly;
    return std::nullopt;
}

void discardArchiveCopy(const QString &path)
{
    const QString folder = QDir::cleanPath(AppDataPaths::filePath(kInvoiceArchiveFolderName));
    if (QFileInfo(path).absolutePath() == folder)
        QFile::remove(path);
}

} // namespace InvoiceGenerationFiles
