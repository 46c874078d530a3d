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

} // namespace SessionSheetTexts
