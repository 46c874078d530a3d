#pragma once

#include "tracker/AutomationPrimer.h"
#include "tracker/CoreStatusState.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The Tracking tab's words: pure functions from values to display strings, and
// the fixed texts of its sections.
namespace TrackingTexts {

// "1 hour", "2 hours", otherwise "N min".
QString humanInterval(int minutes);
QString breakLength(int minutes); // "N min"

QString switchCaption(bool installed);
// Under the switch until the service manager has answered.
inline const QString checkingCaption = QStringLiteral("Asking your user services whether the helper is on…");
QString serviceLine(bool running); // "systemctl says: loaded" / "… not loaded"
// The second line of the live status.
QString detailLine(const CoreStatusState &state, const QDateTime &now);
// What a consent request came to.
QString primingResult(const QList<AutomationPrimer::Result> &results);

extern const QString backgroundHeader;
extern const QString backgroundTitle;
extern const QString backgroundFooter;
extern const QString openStartupApplications;
extern const QString refresh;
extern const QString liveStatusHeader;

extern const QString detectionHeader;
extern const QString detectionTitle;
extern const QString detectionCaption;
extern const QString detectionFooter;
extern const QString enableDetection;
extern const QString requesting;

extern const QString idleHeader;
extern const QString idleTitle;
extern const QString idleCaption;
extern const QString idleFooter;
extern const QString pauseAfter;
extern const QString previewPrompt;
extern const QString previewProject;
extern const QString idleSaveFailed;

extern const QString breakHeader;
extern const QString breakTitle;
extern const QString breakCaption;
extern const QString breakFooter;
extern const QString remindEvery;
extern const QString breakLengthTitle;
extern const QString testNotification;

extern const QString howItWorksHeader;
extern const QString howItWorks;

}
