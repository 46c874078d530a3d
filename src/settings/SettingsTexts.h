#pragma once

#include <QString>

// The words of the Profile, Invoice Defaults, Appearance, Account and About tabs:
// pure functions from values to display strings, and the fixed texts.
namespace SettingsTexts {

// Profile and Invoice Defaults.
extern const QString youHeader;
extern const QString profileNote;
extern const QString defaultClientHeader;
extern const QString defaultsHeader;
extern const QString invoiceDefaultsNote;
// The line under the forms while saving fails.
QString prefsSaveFailed(bool fileUnusable);

// Appearance.
extern const QString themeHeader;
extern const QString themePicker;
QString themeLabel(int index); // "System", "Light", "Dark"
extern const QString themeNote;
extern const QString taskbarHeader;
extern const QString showInTaskbar;
QString taskbarCaption(bool shown);
extern const QString taskbarFooter;

// About.
extern const QString productName;
// The version the About tab shows: the build's, or "2.0.0" without one.
QString aboutVersion(const QString &buildVersion);
QString versionLine(const QString &version); // "v2.0.0"
extern const QString tagline;
extern const QString byLine;
QString credits(int year);
extern const QString updatesLabel;
extern const QString updatesSublabel;
extern const QString checkForUpdates;
extern const QString gettingStarted;
extern const QString gettingStartedSublabel;
extern const QString supportLabel;
extern const QString supportSublabel;
extern const QString email;
extern const QString helpCenter;
extern const QString pitchInLabel;
extern const QString pitchInSublabel;
// "Open hourloom.app/pitch-in"; without a site address, a title that names no address.
QString pitchInButton(const QString &shortAddress);

// The updates sheet.
extern const QString updatesTitle;
// As rich text the version is in bold and escaped; plain for screen readers.
QString runningVersion(const QString &version, bool rich);
extern const QString updatesExplanation;
extern const QString ok;

// Account.
extern const QString planTitle;
extern const QString planCaption;
extern const QString unlockedLabel;
extern const QString unlockedSublabel;
extern const QString fundLabel;
extern const QString fundSublabel;
extern const QString openFund;
extern const QString contributingLabel;
extern const QString contributingSublabel;
extern const QString manageContribution;

}
