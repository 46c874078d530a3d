#pragma once

#include <QString>
#include <QStringList>

class QProcess;

// A write past the file-size limit (ulimit -f) kills a process with SIGXFSZ by
// default, halfway through what it was writing. The programs ignore the signal, so
// that such a write fails with EFBIG and is reported like a full disk; the
// processes they start get the default back, as from a shell, since an ignored
// signal is inherited across exec.
namespace FileSizeSignal {

// First thing in each program, before any thread exists.
void ignore();

// For every QProcess the program starts: its child restores the default before exec.
void restoreInChild(QProcess &process);

// Starts a program that outlives this one, in a session of its own, with the
// default restored (Qt's detached start runs no child modifier). False when it
// could not be started.
bool startDetached(const QString &program, const QStringList &arguments);

} // namespace FileSizeSignal
