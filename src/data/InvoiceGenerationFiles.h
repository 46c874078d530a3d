#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The files one invoice generation writes before its ledger record, looked at
// before the pass and put back when the record cannot be saved, so that a failed
// generation leaves nothing half-done.
namespace InvoiceGenerationFiles {

// The first of "projects.json", "clients.json" and "invoices.json" that exists but
// cannot be used; none when each is missing or usable.
std::optional<QString> firstUnusable();

// A data-folder file as it was at one moment.
struct Saved
{
    QString name;
    bool existed = false;
    QByteArray bytes;
};
Saved capture(const QString &name);

// Puts `before` back, but only while the file still holds exactly `written`: a
// change another screen made since is kept. True when the file now holds `before`.
bool restoreIfUnchanged(const Saved &before, const Saved &written);

// What keeps a PDF from being written at a chosen path, looked at after a write
// failed so that the user is told about the place and not about the page.
enum class Blocked { folderMissing, folderReadOnly, nameTooLong, notAFile, fileReadOnly };
// None when nothing about the place explains the failure.
std::optional<Blocked> whyUnwritable(const QString &path);

// Removes a copy this pass made in the invoice archive; paths outside it are left.
void discardArchiveCopy(const QString &path);

} // namespace InvoiceGenerationFiles
