#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Whole-file replacement: the bytes go to a temporary sibling that then takes the
// old file's place in one rename, so no reader (the tracker included) ever sees a
// half-written file. A failed write leaves the old file exactly as it was.
class AtomicFile
{
public:
    static bool write(const QString &path, const QByteArray &bytes);

    // The same for content produced in a stream (a PDF, say): `produce` writes into
    // the temporary file and says whether it succeeded; only then does the file
    // take the old one's place.
    using Producer = std::function<bool(QIODevice &device)>;
    static bool writeWith(const QString &path, const Producer &produce);

    // Makes a rename inside `folder` durable; a file system that cannot sync
    // folders is left as it is.
    static void syncFolder(const QString &folder);

    // Writes fail for paths the hook answers true for. Running as root defeats
    // permission tricks, so failure paths are tested through this seam.
    using FaultHook = std::function<bool(const QString &path)>;
    static void setFaultHookForTesting(FaultHook hook);
};
