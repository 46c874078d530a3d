#include "sessions/SessionSheetTexts.h"

#include "data/DurationText.h"

namespace SessionSheetTexts {

QString createTitle()
{
    return QStringLiteral("Add Session");
}

QString createSubtitle()
{
    return QStringLiteral("Manual entry for time you didn't auto-track.");
}

QString createAction()
{
    return QStringLiteral("Add Session");
}

QString createNameHint()
{
    return QStringLiteral("Use the project name your creative app reports when possible. It lets the auto-tracker "
                          "line up future logs under the same session.");
}

QString createClosingHint()
{
    return QStringLiteral("Manual sessions are flagged `manual: true` on disk so reports can distinguish them from "
                          "auto-tracked time if needed.");
}

QString createFailed()
{
    return QStringLiteral("Couldn't write the session. Try again?");
}

QString splitTitle()
{
    return QStringLiteral("Split Session");
}

QString splitSubtitle(const QString &sourceName, qint64 totalSeconds)
{
    return sourceName + QStringLiteral("  \u00B7  ") + formatHM(totalSeconds) + QStringLiteral(" total");
}

QString splitAction(int segments)
{
    return QStringLiteral("Split into %1 sessions").arg(segments);
}

QString splitCounter(int segments, int maximum)
{
    return QStringLiteral("%1 of %2 segments").arg(segments).arg(maximum);
}

QString splitHint(const QString &sourceName)
{
    return QStringLiteral("Splitting replaces the original logs with one summary entry per segment. Individual log "
                          "timestamps under ")
        + sourceName + QStringLiteral(" collapse but the most-recent date carries over.");
}

QString splitFailed()
{
    return QStringLiteral("Couldn't split, the original session may have already changed. Try again?");
}

} // namespace SessionSheetTexts
