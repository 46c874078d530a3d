/*
 * Registers itself as the shared colour scheme and announces real changes only.
 */
#include "support/FakeColorScheme.h"

FakeColorScheme::FakeColorScheme() { SystemColorScheme::setSharedForTesting(this); }
FakeColorScheme::~FakeColorScheme() { SystemColorScheme::setSharedForTesting(nullptr); }

void FakeColorScheme::set(Appearance appearance)
{
    if (appearance == m_current)
        return;
    // Stored before the signal, so slots reading current() get the new value.
    m_current = appearance;
    Q_EMIT changed();
}
