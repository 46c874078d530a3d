#include "sessions/SessionSheetTexts.h"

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

} // namespace SessionSheetTexts
