/*
 * Turns tracker values into display sentences and holds the fixed wording that goes with them. The
 * functions keep no state and read no clock: detailLine() gets the present moment from its caller
 * and passes it on to RelativeTime. humanInterval() hands lengths that are not whole hours to
 * breakLength(), so both word minutes the same way. The constants after the functions are built
 * once at program start and reach other files through the extern declarations in the header.
 */
#include "settings/TrackingTexts.h"

#include "engine/RelativeTime.h"

#include <QStringList>

namespace TrackingTexts {

QString humanInterval(int minutes)
{
    // Hours are used just for exact multiples: 60 gives "1 hour", 120 gives "2 hours", and 90
    // stays "90 min" so that the odd half hour is not lost. Zero also divides evenly by 60, so the
    // lower bound is what makes it "0 min" and not "0 hours".
    if (minutes >= 60 && minutes % 60 == 0)
        return minutes == 60 ? QStringLiteral("1 hour") : QStringLiteral("%1 hours").arg(minutes / 60);
    return breakLength(minutes);
}

QString breakLength(int minutes)
{
    return QStringLiteral("%1 min").arg(minutes);
}

QString switchCaption(bool installed)
{
    return installed ? QStringLiteral("Hourloom is detecting your creative apps on its own.")
                     : QStringLiteral("Turn on automatic time tracking.");
}

QString serviceLine(bool running)
{
    // The parentheses are needed: + binds tighter than the conditional operator.
    return QStringLiteral("systemctl says: ") + (running ? QStringLiteral("loaded") : QStringLiteral("not loaded"));
}

QString detailLine(const CoreStatusState &state, const QDateTime &now)
{
    // There is no default case, so a compiler that checks enum switches can point out a new kind
    // without a sentence. Until it gets one, such a value ends at the empty string below.
    switch (state.kind) {
    case CoreStatusState::Kind::Tracking:
        // A session can be in progress without a known start, so the start is dereferenced only
        // after this test.
        if (state.sessionStart)
            return QStringLiteral("Session started ") + RelativeTime::abbreviated(*state.sessionStart, now);
        return QStringLiteral("Session in progress");
    case CoreStatusState::Kind::NotRunning:
        return QStringLiteral("Last heartbeat ") + RelativeTime::abbreviated(state.lastSeen, now);
    case CoreStatusState::Kind::NeverRan:
        return QStringLiteral("No heartbeat file on disk yet.");
    case CoreStatusState::Kind::Watching:
        return QStringLiteral("Auto detection is on. No creative app in focus.");
    }
    return {};
}

// Splits the answers by outcome and keeps their order within each group. Granted "Logic", refused
// "Photoshop" and granted "InDesign" come out as "Allowed: Logic, InDesign · Not allowed:
// Photoshop".
QString primingResult(const QList<AutomationPrimer::Result> &results)
{
    // An empty list would otherwise give an empty string, leaving the user without an answer.
    if (results.isEmpty())
        return QStringLiteral("No supported apps are open. Open Logic, Final Cut, Photoshop, Illustrator, or InDesign, "
                              "then try again.");
    QStringList allowed;
    QStringList refused;
    for (const AutomationPrimer::Result &result : results)
        (result.granted ? allowed : refused) << result.label;
    // Joining the non-empty groups puts the dot between them only when both are present.
    QStringList parts;
    if (!allowed.isEmpty())
        parts << QStringLiteral("Allowed: ") + allowed.join(QStringLiteral(", "));
    if (!refused.isEmpty())
        parts << QStringLiteral("Not allowed: ") + refused.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(" \u00B7 "));
}

// A const at namespace scope is normally private to its source file. The extern declarations in
// the included header give these external linkage, so a new text needs its line there too.
const QString backgroundHeader = QStringLiteral("Background tracking");
const QString backgroundTitle = QStringLiteral("Background tracking");
// The adjacent literals are joined as they stand, so each piece but the last ends with its own
// space. The service's name is also spelled out in WelcomeTexts::approvalNotice and has to match
// it.
const QString backgroundFooter = QStringLiteral(
    "Registers a background helper as a systemd user service. The helper starts at login, watches which creative "
    "app you're using, and stays out of your way. Appears as com.vantle.hourloom.core.service among your user "
    "services.");
const QString openStartupApplications = QStringLiteral("Open Startup Applications");
const QString refresh = QStringLiteral("Refresh");
const QString liveStatusHeader = QStringLiteral("Live status");

const QString detectionHeader = QStringLiteral("Project-name detection");
const QString detectionTitle = QStringLiteral("Project-name detection");
const QString detectionCaption = QStringLiteral(
    "Logic, Final Cut, Photoshop, Illustrator, and InDesign only reveal the open project name when you allow "
    "Hourloom to read it. Open the apps you want detected, then grant access.");
const QString detectionFooter = QStringLiteral(
    "Hourloom reads the active project name from these apps to label your sessions. Apps it can't read are still "
    "tracked by app name.");
const QString enableDetection = QStringLiteral("Enable project-name detection");
const QString requesting = QStringLiteral("Requesting…");

const QString idleHeader = QStringLiteral("Idle detection");
const QString idleTitle = QStringLiteral("Idle detection");
const QString idleCaption = QStringLiteral(
    "Auto-pause the active session when no keyboard or mouse input has been seen system-wide. The idle minutes "
    "are discarded; tracking resumes the moment you come back.");
const QString idleFooter = QStringLiteral(
    "Detects real keyboard/mouse activity at the OS level, not just whether a creative app is focused. Turning "
    "this off means the timer keeps ticking whether you're at the desk or away from it.");
const QString pauseAfter = QStringLiteral("Pause after");
const QString previewPrompt = QStringLiteral("Preview prompt");
const QString previewProject = QStringLiteral("Preview project");
const QString idleSaveFailed = QStringLiteral("Couldn't save the idle settings.");

const QString breakHeader = QStringLiteral("Break reminders");
const QString breakTitle = QStringLiteral("Break reminders");
const QString breakCaption = QStringLiteral(
    "Pop a banner periodically while you're tracking, with one-click options to pause for a break or keep going.");
const QString breakFooter = QStringLiteral(
    "Reminders only fire while a session is actively being tracked, they're suppressed when no editor is open or "
    "during a paused state. Auto-resume kicks in at the end of the break length; you can also resume early from "
    "the tray panel.");
const QString remindEvery = QStringLiteral("Remind every");
// Not simply breakLength, because that name is already taken by the function in this namespace.
const QString breakLengthTitle = QStringLiteral("Break length");
const QString testNotification = QStringLiteral("Test notification");

const QString howItWorksHeader = QStringLiteral("How it works");
const QString howItWorks = QStringLiteral(
    "The headless tracker ships inside Hourloom with everything it needs, so there is nothing else to install. It "
    "runs as a per-user systemd service and starts at login. When the first generation (1.x) of Hourloom is also "
    "installed, this one offers on first launch to replace it, so the two never log the same time twice.");

}
