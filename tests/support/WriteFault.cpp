/*
 * Hooks into AtomicFile to fail and count matching writes; the destructor removes the hook because
 * it captures this object.
 */
#include "support/WriteFault.h"

#include "platform/AtomicFile.h"

WriteFault::WriteFault(const QString &pathPart) : m_part(pathPart)
{
    AtomicFile::setFaultHookForTesting([this](const QString &path) {
        if (!m_part.isEmpty() && !path.contains(m_part))
            return false;
        ++m_attempts;
        return true;
    });
}

WriteFault::~WriteFault()
{
    AtomicFile::setFaultHookForTesting({});
}
