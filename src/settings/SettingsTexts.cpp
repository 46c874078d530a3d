/*
 * Holds the wording of the settings tabs and the updates sheet as constants, plus small functions
 * for texts that depend on a value. The functions keep no state that callers can change, so the
 * same input gives the same text. Widgets elsewhere use some of these strings as both label and
 * button title, so one edit can show in more than one place.
 */
#include "settings/SettingsTexts.h"

#include <QStringList>

namespace SettingsTexts {

// A namespace-level const is private to its file by default; the extern declarations in the
// included header are what make these visible elsewhere. Avoid reading them from another file's
// static initializers, since the order between files is not fixed.
const QString youHeader = QStringLiteral("You");
const QString profileNote = QStringLiteral("These appear on the top of every invoice you generate.");
const QString defaultClientHeader = QStringLiteral("Default Client (pre-fills new invoices)");
const QString defaultsHeader = QStringLiteral("Defaults");
const QString invoiceDefaultsNote =
    QStringLiteral("Per-project rates are remembered when you generate an invoice from a project.");

// The longer message is for a preferences file that cannot be read. It spells out the file name,
// so renaming the file means changing this text as well.
QString prefsSaveFailed(bool fileUnusable)
{
    return fileUnusable ? QStringLiteral("Couldn't save your details. invoice_prefs.json can't be read.")
                        : QStringLiteral("Couldn't save your details.");
}

const QString themeHeader = QStringLiteral("Theme");
// Used twice on the Appearance tab, as the row's label and as the picker's own name.
const QString themePicker = QStringLiteral("Appearance");

// The order has to match AppThemeInfo::allCases, as the index is a position in that list. An index
// outside 0 to 2 gives an empty string instead of failing, because QList::value returns a default.
QString themeLabel(int index)
{
    static const QStringList labels{QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")};
    return labels.value(index);
}

// Quotes the theme labels by name, so a change to themeLabel has to be repeated here.
const QString themeNote = QStringLiteral(
    "System follows your desktop's appearance setting. Light or Dark forces that mode regardless of the OS.");
const QString taskbarHeader = QStringLiteral("Taskbar");
const QString showInTaskbar = QStringLiteral("Show in Taskbar");

// Each caption describes the state the switch is in now, not what pressing it would do.
QString taskbarCaption(bool shown)
{
    return shown ? QStringLiteral("Hourloom appears in the taskbar and Alt-Tab switcher.")
                 : QStringLiteral("Tray only, no taskbar entry. Click the stopwatch in the system tray to access the "
                                  "app.");
}

const QString taskbarFooter = QStringLiteral(
    "Live switch, no relaunch needed. The taskbar entry appears or disappears the moment you toggle.");

const QString productName = QStringLiteral("Hourloom");

// Only an empty version falls back to the fixed one; anything else is shown as given, without a
// check of its form.
QString aboutVersion(const QString &buildVersion)
{
    return buildVersion.isEmpty() ? QStringLiteral("2.0.0") : buildVersion;
}

// Expects a bare number: "2.0.0" becomes "v2.0.0", while a version already starting with "v" would
// get a second one.
QString versionLine(const QString &version)
{
    return QStringLiteral("v") + version;
}

const QString tagline = QStringLiteral("Native Linux rebuild, preview");
const QString byLine = QStringLiteral("Made by the Hourloom team");

QString credits(int year)
{
    return QStringLiteral("\u00A9 %1 the Hourloom team. Built natively for Linux with Qt.").arg(year);
}

const QString updatesLabel = QStringLiteral("Software updates");
const QString updatesSublabel = QStringLiteral("Check whether a newer Hourloom is available.");
const QString checkForUpdates = QStringLiteral("Check for Updates");
// Both the row's title and its button's title, so a lookup by button text depends on this string
// too.
const QString gettingStarted = QStringLiteral("Getting Started");
const QString gettingStartedSublabel = QStringLiteral("Walk back through the four-step intro any time.");
const QString supportLabel = QStringLiteral("Support");
const QString supportSublabel = QStringLiteral("Bug reports, questions, or feature ideas, anytime.");
const QString email = QStringLiteral("Email");
const QString helpCenter = QStringLiteral("Help Center");
const QString pitchInLabel = QStringLiteral("Pitch In");
const QString pitchInSublabel = QStringLiteral("Hourloom is independent. If it's earning its keep, you can chip in.");

// With "hourloom.app/pitch-in" the title is "Open hourloom.app/pitch-in"; with an empty address it
// is "Open the Pitch In page".
QString pitchInButton(const QString &shortAddress)
{
    return shortAddress.isEmpty() ? QStringLiteral("Open the Pitch In page") : QStringLiteral("Open ") + shortAddress;
}

const QString updatesTitle = QStringLiteral("Updates");

// The version is escaped before the bold tags go around it, so a character like "<" in it shows as
// text while the tags still work. For "2.0.0" the rich form contains "<b>v2.0.0</b>" and the plain
// form "v2.0.0". Ask for the plain form wherever markup would be read out or shown literally.
QString runningVersion(const QString &version, bool rich)
{
    const QString shown = QStringLiteral("v") + version;
    return QStringLiteral("You're running Hourloom %1, a preview build.")
        .arg(rich ? QStringLiteral("<b>%1</b>").arg(shown.toHtmlEscaped()) : shown);
}

// Adjacent literals are joined by the compiler, so the space at the end of each piece is needed to
// keep words apart.
const QString updatesExplanation = QStringLiteral(
    "Automatic updates for this generation of Hourloom come in a later phase, after launch. Until then, get the "
    "latest build from the Hourloom website, or stay on the first-generation tray app (version 1.x), which updates "
    "itself.");
const QString ok = QStringLiteral("OK");

const QString planTitle = QStringLiteral("Free, forever");
const QString planCaption = QStringLiteral("Every feature is unlocked for everyone.");
const QString unlockedLabel = QStringLiteral("Everything's unlocked");
const QString unlockedSublabel = QStringLiteral(
    "Hourloom is free, forever. Every feature, for everyone. No account, no license, nothing to unlock.");
// The monthly amount in the text below is fixed wording that nothing calculates, so it changes
// only by editing the sentence.
const QString fundLabel = QStringLiteral("Development Fund");
const QString fundSublabel = QStringLiteral(
    "It costs about $158 a month to build and run Hourloom, the biggest piece being the AI that writes it. If it's "
    "useful to you, you're welcome to chip in. Entirely optional.");
const QString openFund = QStringLiteral("Open the Development Fund");
const QString contributingLabel = QStringLiteral("Already contributing monthly?");
const QString contributingSublabel = QStringLiteral(
    "Hourloom is free for everyone now, so a monthly contribution is entirely optional. You can manage or stop it "
    "anytime.");
const QString manageContribution = QStringLiteral("Manage or stop your contribution");

}
