#pragma once

#include "platform/Trash.h"

// The freedesktop trash of the file's volume, through QFile::moveToTrash.
class FreedesktopTrash : public Trash
{
public:
    TrashOutcome moveToTrash(const QString &path) override;
};
