/*
 * Opens and closes the pie game as today's total enters and leaves its minute, cycles the slice
 * count, and keeps the hint flag in the preferences.
 */
#include "models/PiEggController.h"

#include "data/PrefsStore.h"

const QStringList &PiEggController::feedLabels()
{
    static const QStringList labels{QStringLiteral("Feed me."), QStringLiteral("\u2026more."),
                                    QStringLiteral("mmm. I think I'll have another.")};
    return labels;
}

void PiEggController::update(Period period, qint64 periodSeconds)
{
    const bool active = period == Period::today && periodSeconds >= kFirstSecond && periodSeconds <= kLastSecond;
    if (active == m_active)
        return;
    m_active = active;
    if (!active)
        m_feedCount = 0;
    Q_EMIT changed();
}

bool PiEggController::acceptDrop()
{
    const int count = m_feedCount;
    // The count before this drop decides: 0 and 1 step up and return false, 2 goes back to 0 and
    // returns true.
    m_feedCount = count >= 2 ? 0 : count + 1;
    Q_EMIT changed();
    return count >= 2;
}

bool PiEggController::hintShown() const
{
    return PrefsStore::loadPiHintShown();
}

void PiEggController::markHintShown()
{
    PrefsStore::setPiHintShown(true);
}
