#include "platform/FreedesktopTrash.h"

#include <QFile>

Trash &Trash::linuxBackend()
{
    static FreedesktopTrash trash;
    return trash;
}

TrashOutcome FreedesktopTrash::moveToTrash(const QString &path)
{
    TrashOutcome outcome;
    QFile file(path);
    if (!file.moveToTrash()) {
        outcome.errorText = file.errorString();
        return outcome;
    }
    outcome.moved = true;
    // QFile follows the item into the Trash; an unchanged name means it did not say where.
    if (file.fileName() != path)
        outcome.newLocation = file.fileName();
    return outcome;
}
