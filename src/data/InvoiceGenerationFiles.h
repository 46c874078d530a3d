#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The files one invoice generation depends on, looked at before it writes any, and
// the place its PDF goes, looked at when that write failed.
namespace InvoiceGenerationFiles {

// The first of "projects.json", "clients.json" and "invoices.json" that exists but
// cannot be used; none when each is missing or usable.
std::optional<QString> firstUnusable();

// What keeps a PDF from being written at a chosen path, looked at after a write
// failed so that the user is told about the place and not about the page.
enum class Blocked { folderMissing, folderReadOnly, nameTooLong, notAFile, fileReadOnly };
// None when nothing about the place explains the failure.
std::optional<Blocked> whyUnwritable(const QString &path);

} // namespace InvoiceGenerationFiles
