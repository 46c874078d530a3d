#pragma once

#include <QByteArray>
#include <QString>

// Everything that tells one file from another at the same path, or from itself after
// a write: a rename brings a new inode, a write in place new times. Empty when there
// is no file. One stat, cheap enough for the UI thread.
QByteArray fileIdentity(const QString &path);
