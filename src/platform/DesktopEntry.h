#pragma once

#include <QString>
#include <QStringList>

// Reading and writing the few parts of freedesktop desktop entries the program
// needs: one key of the main group, and the Exec line's quoting.
namespace DesktopEntry {

// The value of `key` in the "[Desktop Entry]" group with the string escapes
// (\s \n \t \r \\) resolved; empty when the file, the group or the key is missing.
// Files larger than 1 MiB are not read.
QString readKey(const QString &filePath, const QString &key);

// Splits an Exec value into its arguments (double quotes, backslash escapes).
// Field codes such as %f are kept as written; "%%" becomes "%".
QStringList splitExec(const QString &exec);

// One argument written so that splitExec() gives it back unchanged.
QString quoteExecArgument(const QString &argument);

// Escapes a value for a desktop entry line (backslashes, line breaks).
QString escapeValue(const QString &value);

} // namespace DesktopEntry
