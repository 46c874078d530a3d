/*
 * Drives the break manager by hand over a fake clock: tickAfter() moves the clock, writes a
 * tracker status for that moment and ticks, so fifty minutes pass at once. Results are read from
 * the notifier's recorded notices and from the signal files meant for the tracker. A case builds
 * its own Fixture, so no stretch or break carries over to the next. The last case runs the
 * manager's own ticker instead and needs the event loop.
 */
#include "tracker/BreakReminderManager.h"
#include "data/AppPreferences.h"
#include "tracker/CoreStatusReader.h"
#include "data/SignalFiles.h"
#include "support/FakeClock.h"
#include "support/FakeTracker.h"
#include "support/FakeTrackerNotifier.h"
#include "support/FakeUserServices.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QTest>

namespace {
constexpr qint64 kStartMs = 1700000000000;
constexpr qint64 kMinute = 60 * 1000;

// A manager over a fake tracker and clock; the tracker's heartbeat is rewritten
// at the current moment before every tick.
struct Fixture
{
    // Order matters here: the environment sets the folders that the tracker is built with, and the
    // manager holds the status reader, preferences and notifier, so it is built last and destroyed
    // first.
    TestEnvironment env;
    FakeClock clock{kStartMs};
    FakeTracker tracker{env.dataDir()};
    FakeTrackerNotifier notifier;
    FakeUserServices services;
    AppPreferences preferences;
    CoreStatusReader status{&notifier};
    BreakReminderManager manager{status, preferences, notifier};

    // The manager reads the preferences at each use; every case sets its own.
    Fixture()
    {
        preferences.setBreakRemindersEnabled(true);
        preferences.setBreakIntervalMinutes(50);
        preferences.setBreakDurationMinutes(10);
    }

    // Working, Idle and Paused report an application and a project; Watching is a live heartbeat
    // with neither.
    enum class Tracker { Working, Idle, Paused, Watching };
    void tickAfter(qint64 ms, Tracker state = Tracker::Working, const QString &project = QStringLiteral("Brand film"))
    {
        clock.advanceMs(ms);
        // The status file counts in seconds, the clock in milliseconds: 1700000000000 becomes
        // 1700000000.0.
        QJsonObject status{{"timestamp", clock.ms() / 1000.0}};
        if (state != Tracker::Watching) {
            status.insert("running_nle", "Final Cut Pro");
            status.insert("current_project", project);
            status.insert("paused", state == Tracker::Paused);
            status.insert("idle", state == Tracker::Idle);
        }
        QVERIFY(tracker.writeStatus(status));
        manager.tick();
    }
    // A recorded reminder reads "breakReminder 50|Brand film": whole minutes, then the project.
    QStringList reminders() const { return notifier.noticesStartingWith("breakReminder"); }
    // A signal is a file named after it, so a check for the file is a check for the signal.
    bool signalSent(const QString &name) const
    {
        return QFileInfo::exists(SignalFiles::folder() + QLatin1Char('/') + name);
    }
    // Needed before checking that a signal is not sent twice, since the file from the first time
    // would still be found.
    void clearSignals() const { QDir(SignalFiles::folder()).removeRecursively(); }
};
}

class TestBreakReminderManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void remindersFollowTheIntervalOfWorkingTime();
    void keepWorkingPutsTheNextReminderAWholeIntervalAway();
    void zeroIntervalRemindsAtEveryWorkingTick();
    void pauseOrOfflineStartsANewStretch();
    void breakPausesAndEndsAtTheFirstTickPastItsEnd();
    void noReminderDuringABreak();
    void resumeWithoutABreakWritesNothing();
    void debugReminder();
    void startRunsOneTickerWithAnImmediateTick();
};

void TestBreakReminderManager::remindersFollowTheIntervalOfWorkingTime()
{
    Fixture f;
    f.tickAfter(0);                              // first working tick: the stretch begins
    QVERIFY(f.reminders().isEmpty());
    f.tickAfter(50 * kMinute + 20 * 1000);       // 50 min 20 s later
    // The 20 extra seconds are cut off: 50 min 20 s is reported as 50.
    QCOMPARE(f.reminders(), QStringList{"breakReminder 50|Brand film"});
    f.tickAfter(49 * kMinute + 50 * 1000);       // counted from the post, not the tick grid
    QCOMPARE(f.reminders().size(), 1);
    // This makes exactly 50 minutes since the first reminder, so reaching the interval is enough.
    f.tickAfter(10 * 1000);
    QCOMPARE(f.reminders().size(), 2);
    QCOMPARE(f.reminders().last(), QStringLiteral("breakReminder 50|Brand film"));

    // An idle user still counts as working.
    f.tickAfter(51 * kMinute, Fixture::Tracker::Idle, QStringLiteral("Reel"));
    // The minutes are the time really worked since the last reminder, 51, not the interval of 50.
    QCOMPARE(f.reminders().last(), QStringLiteral("breakReminder 51|Reel"));
}

void TestBreakReminderManager::keepWorkingPutsTheNextReminderAWholeIntervalAway()
{
    Fixture f;
    f.tickAfter(0);
    f.clock.advanceMs(30 * kMinute);
    // Pressed at minute 30, this restarts the count. The tick at minute 60 sees 30 minutes and
    // stays quiet; the one at minute 80 sees 50 and reminds.
    f.manager.userKeptWorking();
    f.tickAfter(30 * kMinute);
    QVERIFY(f.reminders().isEmpty());
    f.tickAfter(20 * kMinute);
    QCOMPARE(f.reminders(), QStringList{"breakReminder 50|Brand film"});
}

void TestBreakReminderManager::zeroIntervalRemindsAtEveryWorkingTick()
{
    Fixture f;
    f.preferences.setBreakIntervalMinutes(0);
    f.tickAfter(0);
    f.tickAfter(30 * 1000);
    f.tickAfter(30 * 1000, Fixture::Tracker::Paused);
    // The first two ticks remind, the very first with no time worked yet; the paused one does not.
    QCOMPARE(f.reminders(), QStringList({"breakReminder 0|Brand film", "breakReminder 0|Brand film"}));
}

void TestBreakReminderManager::pauseOrOfflineStartsANewStretch()
{
    Fixture f;
    f.tickAfter(0);
    // Paused at minute 40 and working again at 60, the count restarts there. Offline at 90 and
    // back at 91, it restarts once more, so minute 140 is 49 minutes in and 141 is the fiftieth.
    f.tickAfter(40 * kMinute, Fixture::Tracker::Paused);
    f.tickAfter(20 * kMinute); // a new stretch starts here
    f.tickAfter(30 * kMinute, Fixture::Tracker::Watching);
    f.tickAfter(1 * kMinute);  // and another one here
    f.tickAfter(49 * kMinute);
    QVERIFY(f.reminders().isEmpty());
    f.tickAfter(1 * kMinute);
    QCOMPARE(f.reminders(), QStringList{"breakReminder 50|Brand film"});
}

void TestBreakReminderManager::breakPausesAndEndsAtTheFirstTickPastItsEnd()
{
    Fixture f;
    f.preferences.setBreakRemindersEnabled(false); // the end of a break does not depend on reminders
    f.preferences.setBreakDurationMinutes(15);
    // No tick has run yet: a pause by the user starts a break without any status having been read.
    f.manager.userInitiatedPause();
    QVERIFY(f.signalSent(SignalFiles::pauseTracking));
    QVERIFY(f.manager.isOnBreak());
    QCOMPARE(f.manager.breakEndsAt(), QDateTime::fromMSecsSinceEpoch(kStartMs + 15 * kMinute));

    // One millisecond before the end the break still holds; the next tick lands exactly on the end
    // and closes it.
    f.tickAfter(15 * kMinute - 1, Fixture::Tracker::Paused);
    QVERIFY(f.manager.isOnBreak());
    QVERIFY(!f.signalSent(SignalFiles::resumeTracking));
    f.tickAfter(1, Fixture::Tracker::Paused);
    QVERIFY(!f.manager.isOnBreak());
    QVERIFY(f.signalSent(SignalFiles::resumeTracking));

    f.clearSignals();
    f.tickAfter(kMinute);
    QVERIFY(!f.signalSent(SignalFiles::resumeTracking)); // once
}

void TestBreakReminderManager::noReminderDuringABreak()
{
    Fixture f;
    f.preferences.setBreakIntervalMinutes(5);
    f.tickAfter(0);
    // The break lasts the fixture's 10 minutes, from minute 0 to 10. At minute 6 the 5-minute
    // interval is over, but the break holds the reminder back. Counting from minute 10, minute 14
    // is too early and minute 15 reminds.
    f.manager.userTookBreak();
    f.tickAfter(6 * kMinute); // the tracker has not paused yet
    QVERIFY(f.reminders().isEmpty());
    f.tickAfter(4 * kMinute); // the break ends; the stretch counts from its end
    f.tickAfter(4 * kMinute);
    QVERIFY(f.reminders().isEmpty());
    f.tickAfter(1 * kMinute);
    QCOMPARE(f.reminders(), QStringList{"breakReminder 5|Brand film"});
}

void TestBreakReminderManager::resumeWithoutABreakWritesNothing()
{
    Fixture f;
    f.manager.userInitiatedResume();
    // Not even the folder may appear, which shows that no signal was attempted.
    QVERIFY(!QFileInfo::exists(SignalFiles::folder()));

    f.manager.userInitiatedPause();
    f.manager.userInitiatedResume();
    QVERIFY(f.signalSent(SignalFiles::resumeTracking));
    QVERIFY(!f.manager.isOnBreak());
}

void TestBreakReminderManager::debugReminder()
{
    Fixture f;
    f.tickAfter(0, Fixture::Tracker::Watching);
    // The debug reminder claims 15 minutes whatever the real stretch is, and fills in a
    // placeholder when no project is tracked. A project called "Unknown" is passed on unchanged.
    f.manager.debugFireReminderNow();
    f.tickAfter(0, Fixture::Tracker::Working, QStringLiteral("Unknown"));
    f.manager.debugFireReminderNow();
    QCOMPARE(f.reminders(), QStringList({"breakReminder 15|(no active session)", "breakReminder 15|Unknown"}));
}

void TestBreakReminderManager::startRunsOneTickerWithAnImmediateTick()
{
    Fixture f;
    f.status.refresh(); // no file yet: back to never ran
    QVERIFY(f.tracker.writeStatus(QJsonObject{{"timestamp", kStartMs / 1000.0}, {"running_nle", "Blender"}}));
    f.manager.start();
    // The second start must change nothing: the authorization count at the end would show a
    // repeat.
    f.manager.start();
    QVERIFY(f.manager.isTickerRunning());
    // The first tick refreshes the reader at once, which announces the tracking.
    QTRY_COMPARE_WITH_TIMEOUT(f.notifier.noticesStartingWith("nowTracking").size(), 1, 2000);
    // Leaves time for work queued by the second start to run before the counts are checked again.
    QTest::qWait(100);
    QCOMPARE(f.notifier.noticesStartingWith("nowTracking").size(), 1);
    QCOMPARE(f.notifier.authorizationRequests, 1);
}

QTEST_GUILESS_MAIN(TestBreakReminderManager)
#include "tst_break_reminder_manager.moc"
