#pragma once

#include <QString>
#include <QtGlobal>

// The fixed wording of the session sheets, and the texts they compute from values.
namespace SessionSheetTexts {

// Adding a session by hand.
QString createTitle();
QString createSubtitle();
QString createAction();
QString createNameHint();
QString createClosingHint();
QString createFailed();

// Splitting a session.
QString splitTitle();
// "Reel  ·  1h 00m total"
QString splitSubtitle(const QString &sourceName, qint64 totalSeconds);
// "Split into 3 sessions"
QString splitAction(int segments);
// "3 of 6 segments"
QString splitCounter(int segments, int maximum);
QString splitHint(const QString &sourceName);
QString splitFailed();

} // namespace SessionSheetTexts
