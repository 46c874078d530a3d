/*
 * Answers two questions about making an invoice: which data file, if there is one, cannot be used,
 * and what about the target path keeps the PDF from being written. The second check goes from the
 * name to the folder and then to the file itself, and the first reason found is the answer.
 */
#include "data/InvoiceGenerationFiles.h"

#include "data/AppDataPaths.h"
#include "data/ClientsStore.h"
#include "data/InvoiceRecord.h"
#include "data/InvoicesStore.h"
#include "data/JsonFile.h"
#include "data/PdfFileName.h"
#include "data/ProjectsStore.h"
#include "data/UsableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <algorithm>

#include <unistd.h>

namespace InvoiceGenerationFiles {

std::optional<QString> firstUnusable()
{
    using UsableFiles::File;
    return UsableFiles::firstUnusable({File::projects, File::clients, File::ledger, File::clientDrafts});
}

std::optional<Blocked> whyUnwritable(const QString &path)
{
    const QFileInfo target(path);
    // Counts encoded bytes, not characters: in UTF-8 an "é" takes two.
    if (QFile::encodeName(target.fileName()).size() > PdfFileName::kMaxNameBytes)
        return Blocked::nameTooLong;
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return Blocked::folderMissing;
    // Putting a file into a folder needs search permission as well as write permission.
    if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return Blocked::folderReadOnly;
    if (!RegularFile::replaceable(path))
        return Blocked::notAFile;
    if (target.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return Blocked::fileReadOnly;
    return std::nullopt;
}

} // namespace InvoiceGenerationFiles
