#pragma once

#include <QString>

// File names made from typed texts (an invoice number, a client's name). The
// texts may hold a "/" that would point into another folder, a NUL that would cut
// the name short, or be longer than a file name may be.
namespace PdfFileName {

// The longest name, in bytes, that Linux file systems accept for one file.
inline constexpr qsizetype kMaxNameBytes = 255;

// The text with every "/", control character (NUL, line feed, tab, …) and line or
// paragraph separator turned into "_".
QString withoutSeparators(QString text);

// `stem`, then `tail`, then ".pdf", the stem shortened at a character boundary so
// that the whole name takes at most kMaxNameBytes bytes as the file system gets them. The tail keeps
// names apart that share a long stem; it is cut too only when it alone is too long.
// The name never starts with "." (a hidden file) or "-" (read as an option by the
// tools it is handed to): such a first character becomes "_". Bidirectional
// embedding, override and isolate controls are dropped, so that the name reads on
// screen in the order its characters have ("INV-1<RLO>fdp.exe" would show as
// "INV-1exe.pdf").
QString fitted(const QString &stem, const QString &tail = QString());

} // namespace PdfFileName
