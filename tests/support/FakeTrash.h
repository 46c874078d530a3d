#pragma once

#include "platform/Trash.h"

#include <QMutex>
#include <QStringList>

// Stands in for the Trash while alive: answers `outcome` without moving anything.
class FakeTrash : public Trash
{
public:
    FakeTrash();
    ~FakeTrash() override;

    TrashOutcome moveToTrash(const QString &path) override;
    QStringList moved() const;

    TrashOutcome outcome;

private:
    mutable QMutex m_mutex;
    QStringList m_moved;
};
