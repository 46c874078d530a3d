/*
 * Notes each path under the mutex and returns the preset outcome, whether that means success or
 * failure.
 */
#include "support/FakeTrash.h"

FakeTrash::FakeTrash() { Trash::setSharedForTesting(this); }
FakeTrash::~FakeTrash() { Trash::setSharedForTesting(nullptr); }

TrashOutcome FakeTrash::moveToTrash(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_moved << path;
    return outcome;
}

QStringList FakeTrash::moved() const
{
    QMutexLocker lock(&m_mutex);
    return m_moved;
}
