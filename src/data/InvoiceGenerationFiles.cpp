#include "data/InvoiceGenerationFiles.h"

#include "data/AppDataPaths.h"
#include "data/ClientsStore.h"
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

} // namespace InvoiceGenerationFiles
