#pragma once

#include "platform/PlatformLayer.h"

#include <QString>

// Outcome of one move to the Trash. A move can succeed and still not tell where
// the item went: `newLocation` is then empty.
struct TrashOutcome
{
    bool moved = false;
    QString newLocation;
    QString errorText;
};

class Trash : public PlatformLayer<Trash>
{
public:
    virtual ~Trash() = default;
    virtual TrashOutcome moveToTrash(const QString &path) = 0;

    static Trash &linuxBackend();
};
