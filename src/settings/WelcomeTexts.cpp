/*
 * Holds the wizard's pages as a fixed list, along with the labels that go around them.
 * WelcomeWizard picks a page by index, shows its texts and symbol, and reads its flag to decide
 * whether the tracking control appears. The length of the list sets the number of dots, where Next
 * stops and which page reads "Get started". The loose constants at the end are for the Back button
 * and the tracking control.
 */
#include "settings/WelcomeTexts.h"

namespace WelcomeTexts {

const QList<Step> &steps()
{
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference. Values are matched to the fields of Step by position, so a new field belongs
    // at the end or has to be added to each entry. The "of 4" in the eyebrows is plain text and
    // does not follow the list's length: adding a step means editing it in every entry.
    static const QList<Step> list{
        {QStringLiteral("Step 1 of 4 \u00B7 Hello"), QStringLiteral("Welcome to Hourloom."),
         QStringLiteral("Hourloom lives in your system tray and tracks the time you spend in your editor, "
                        "automatically, locally, without manual timers or screen recording.\n\n"
                        "Switch on background tracking (next step) and it runs by itself from then on. Open a "
                        "project in DaVinci Resolve, Premiere, After Effects, Final Cut, Photoshop, or any of the "
                        "other supported editors, and the session is logged when you close it.\n\n"
                        "Your tracked time, projects, clients, and invoices all stay on your computer. Nothing "
                        "leaves it."),
         QStringLiteral("stopwatch.fill"), false},
        {QStringLiteral("Step 2 of 4 \u00B7 Tracking"), QStringLiteral("Turn on background tracking."),
         QStringLiteral("This is the piece that watches for editor activity and logs your sessions. It starts off, "
                        "so switch it on whenever you're ready, right here:"),
         QStringLiteral("dot.radiowaves.left.and.right"), true},
        {QStringLiteral("Step 3 of 4 \u00B7 Pacing"), QStringLiteral("Reminders to step away."),
         QStringLiteral("Hourloom can nudge you every so often with a break-reminder banner. One click to take a "
                        "break (the timer pauses, then auto-resumes), one click to keep going.\n\n"
                        "It also watches for keyboard and mouse activity system-wide. Walk away from your desk and "
                        "the timer pauses on its own. Come back and it resumes. Those idle minutes never count "
                        "toward your tracked time.\n\n"
                        "Adjust both behaviors under Settings \u2192 Tracking, or disable either entirely if you'd "
                        "rather not be nudged."),
         QStringLiteral("figure.walk.motion"), false},
        {QStringLiteral("Step 4 of 4 \u00B7 From time to invoice"),
         QStringLiteral("Track \u2192 bundle \u2192 bill."),
         QStringLiteral("Tracked sessions show up in the Projects tab. Drag the ones that belong together onto a "
                        "project card. When you're ready, generate a branded PDF invoice. Hourloom fills in the "
                        "totals, billable hours, and project breakdowns from the time you've already logged.\n\n"
                        "The Dashboard shows where your time actually went. The Archive keeps every session you've "
                        "ever tracked, ready to restore or reuse.\n\n"
                        "You're set up. Open the main window any time by clicking the stopwatch in your system "
                        "tray."),
         QStringLiteral("doc.text"), false},
    };
    return list;
}

QString shownEyebrow(const Step &step)
{
    // "Step 1 of 4 · Hello" becomes "STEP 1 OF 4 · HELLO"; the stored text keeps its normal case.
    return step.eyebrow.toUpper();
}

QString primaryLabel(int index)
{
    // With four steps, 0 to 2 give "Next" and 3 gives "Get started". An index past the end also
    // counts as the last step.
    return index >= int(steps().size()) - 1 ? QStringLiteral("Get started") : QStringLiteral("Next");
}

const QString back = QStringLiteral("Back");
const QString trackingOn = QStringLiteral("Background tracking is on.");
const QString enableTracking = QStringLiteral("Turn on background tracking");
// Shown with the link below it while tracking is off and the last press reported that approval is
// needed. The service name must match the one in TrackingTexts::backgroundFooter.
const QString approvalNotice = QStringLiteral(
    "One more step: approve Hourloom's background service: unmask com.vantle.hourloom.core.service in your user "
    "services, then press the button again.");
const QString openStartupApplications = QStringLiteral("Open Startup Applications");

}
