/*
 * Checks how a tracker status file turns into the reader's state, pending idle seconds, status
 * line, notices and signals. Tests that need a reader build their own Fixture, write a JSON status
 * at a fixed moment, call refresh() and compare what the reader then reports, because it answers
 * from its last refresh and not from the file. Tests of notices, prompts and signals push several
 * files through one reader, since those results depend on what the previous read left behind.
 * Slots ending in _data supply the rows for the slot of the same name without that ending.
 */
#include "tracker/CoreStatusReader.h"
#include "style/AppAppearance.h"
#include "style/BrandColor.h"
#include "data/DayText.h"
#include "engine/TimeAggregator.h"
#include "support/TrackerStatusSetup.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using State = CoreStatusReader::State;

namespace {
using namespace TrackerStatus;

// One reader over one temporary data folder, at a fixed moment.
struct Fixture : TrackerStatus::Setup
{
    // The base Setup is built before this member and destroyed after it, so the notifier and
    // installer the reader points to stay valid for its whole life.
    CoreStatusReader reader{&notifier, &installer};

    // Write and refresh belong together: without the refresh the reader would keep reporting the
    // earlier file. If the write fails, QVERIFY marks the test failed and leaves this helper
    // before the refresh.
    void read(const QJsonObject &status)
    {
        QVERIFY(tracker.writeStatus(status));
        reader.refresh();
    }
};
}

// Lets State be a test data column: addColumn and QFETCH carry values through Qt's meta-type
// system.
Q_DECLARE_METATYPE(State)

class TestCoreStatusReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readingTheFile_data();
    void readingTheFile();
    void unusableFilesNeverRan_data();
    void unusableFilesNeverRan();
    void statusLine_data();
    void statusLine();
    void neverRanAsksTheAgentAtEachRead();
    void transitionNotices();
    void idleReturnPromptOpensOnlyWhenPendingTimeFirstAppearsWhileTracking();
    void observersHearOnlyChanges();
    void liveSession();
    void liveSessionReachesTheTimeEngine();
    void statusColorsAreBrandColors();
    void compactDuration_data();
    void compactDuration();
    void trackingIntentGrace();
};

void TestCoreStatusReader::readingTheFile_data()
{
    QTest::addColumn<QJsonObject>("status");
    QTest::addColumn<State>("expected");
    QTest::addColumn<int>("pending");
    // A missing or unusable timestamp counts as second 0, so the file is far too old and the
    // reader reports "not running since 1970".
    const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0);
    // The arguments after the application are project, session start, paused and idle; an absent
    // field is nullopt or false.
    const auto fresh = State::tracking("Final Cut Pro", std::nullopt, std::nullopt, false, false);

    // The age limit is inclusive: 30000 ms is still fresh, and the next row, 1 ms older, is
    // offline.
    QTest::newRow("30.000 s old is fresh") << with(tracking("Final Cut Pro"), "timestamp", (kNowMs - 30000) / 1000.0) << fresh << 0;
    QTest::newRow("30.001 s old is offline")
        << with(tracking("Final Cut Pro"), "timestamp", (kNowMs - 30001) / 1000.0)
        << State::notRunning(QDateTime::fromMSecsSinceEpoch(kNowMs - 30001)) << 0;
    // The age is compared before rounding to milliseconds. This file is 30000.4 ms old, so it is
    // over the limit, yet the time it reports rounds back to kNowMs - 30000.
    QTest::newRow("30.0004 s old is offline")
        << with(tracking("Final Cut Pro"), "timestamp", (kNowMs - 30000) / 1000.0 - 0.0004)
        << State::notRunning(QDateTime::fromMSecsSinceEpoch(kNowMs - 30000)) << 0;
    // A timestamp one hour ahead gives a negative age, which is under the limit, so a clock that
    // runs ahead does not read as offline.
    QTest::newRow("future is fresh") << with(tracking("Final Cut Pro"), "timestamp", kNow + 3600) << fresh << 0;
    QTest::newRow("no timestamp: not running since 1970") << QJsonObject{{"running_nle", "Blender"}} << State::notRunning(epoch) << 0;
    QTest::newRow("text timestamp") << QJsonObject{{"timestamp", "1700000000"}} << State::notRunning(epoch) << 0;
    // 1e300 seconds fits no date, so it must be turned down before conversion and end like a
    // missing timestamp.
    QTest::newRow("out-of-range timestamp counts as absent") << QJsonObject{{"timestamp", 1e300}} << State::notRunning(epoch) << 0;
    // The file does hold 40 pending seconds, but once it is stale the reader reports 0.
    QTest::newRow("stale file hides pending time")
        << QJsonObject{{"timestamp", kNow - 60}, {"pending_idle_seconds", 40}}
        << State::notRunning(QDateTime::fromMSecsSinceEpoch(kNowMs - 60000)) << 0;
    QTest::newRow("watching with pending") << QJsonObject{{"timestamp", kNow}, {"pending_idle_seconds", 40}} << State::watching() << 40;
    // A number in place of the application name reads as no application, and a fresh file without
    // an application means watching.
    QTest::newRow("non-text application is watching") << QJsonObject{{"timestamp", kNow}, {"running_nle", 5}} << State::watching() << 0;
    // Presence of the text decides, not its length: an empty name still counts as tracking.
    QTest::newRow("empty application is tracking")
        << tracking("") << State::tracking("", std::nullopt, std::nullopt, false, false) << 0;
    // Shows the accepted forms: the number 1 reads as true, 12.0 as the whole number 12, a start
    // 90.5 s back as 90500 ms, and an unknown key changes nothing.
    QTest::newRow("every field")
        << QJsonObject{{"timestamp", kNow}, {"running_nle", "Logic Pro"}, {"current_project", "Album"},
                       {"session_start", kNow - 90.5}, {"paused", 1}, {"idle", false}, {"pending_idle_seconds", 12.0},
                       {"extra", "ignored"}}
        << State::tracking("Logic Pro", QString("Album"), QDateTime::fromMSecsSinceEpoch(kNowMs - 90500), true, false) << 12;
    // One bad field does not spoil the file: each falls back on its own while the application is
    // kept. Of the numbers, 1 was taken as true in the row above, but 2 here reads as false.
    QTest::newRow("wrong types read as absent")
        << QJsonObject{{"timestamp", kNow}, {"running_nle", "Blender"}, {"current_project", 7}, {"session_start", "x"},
                       {"paused", "yes"}, {"idle", 2}, {"pending_idle_seconds", "40"}}
        << State::tracking("Blender", std::nullopt, std::nullopt, false, false) << 0;
    // 1e20 is beyond int and -1e300 beyond any date, so both are dropped instead of being cast.
    QTest::newRow("out-of-range numbers read as absent")
        << QJsonObject{{"timestamp", kNow}, {"running_nle", "Blender"}, {"session_start", -1e300},
                       {"pending_idle_seconds", 1e20}}
        << State::tracking("Blender", std::nullopt, std::nullopt, false, false) << 0;
    // 40.5 is neither rounded nor cut to 40; a pending time that is not whole gives 0.
    QTest::newRow("fractional pending reads as absent")
        << QJsonObject{{"timestamp", kNow}, {"pending_idle_seconds", 40.5}} << State::watching() << 0;
    QTest::newRow("negative pending")
        << QJsonObject{{"timestamp", kNow}, {"pending_idle_seconds", -1e3}} << State::watching() << 0;
}

void TestCoreStatusReader::readingTheFile()
{
    QFETCH(QJsonObject, status);
    QFETCH(State, expected);
    QFETCH(int, pending);
    Fixture f;
    f.read(status);
    QCOMPARE(f.reader.state(), expected);
    QCOMPARE(f.reader.pendingIdleSeconds(), pending);
}

void TestCoreStatusReader::unusableFilesNeverRan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Separates "no file" from "empty", which both carry empty bytes.
    QTest::addColumn<bool>("write");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("invalid JSON") << QByteArray("{\"timestamp\": ") << true;
    QTest::newRow("array") << QByteArray("[1700000000]") << true;
    QTest::newRow("empty") << QByteArray() << true;
    // Well-formed JSON with a timestamp, padded by 200 * 1024 = 204800 bytes. Only its size can
    // make it unusable, so this row fails if the size limit goes.
    QByteArray huge = "{\"timestamp\": 1700000000, \"running_nle\": \"Blender\", \"pad\": \"";
    huge += QByteArray(200 * 1024, 'x') + "\"}";
    QTest::newRow("oversized") << huge << true;
}

void TestCoreStatusReader::unusableFilesNeverRan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, write);
    Fixture f;
    // Start from tracking. A new reader already says "never ran", so without this step the test
    // would pass even if refresh() did nothing.
    f.read(tracking("Blender"));
    QVERIFY(f.reader.state().isTracking());
    // Clears the good file first, so the "no file" row really has none.
    QFile::remove(f.env.dataFile(".core_status.json"));
    if (write)
        QVERIFY(f.tracker.writeRaw(".core_status.json", bytes));
    f.reader.refresh();
    QCOMPARE(f.reader.state(), State::neverRan());
    QCOMPARE(f.reader.pendingIdleSeconds(), 0);
}

void TestCoreStatusReader::statusLine_data()
{
    QTest::addColumn<QJsonObject>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<CoreStatusReader::StatusColor>("color");
    using C = CoreStatusReader::StatusColor;
    // The label is built as project, middle dot, application, with a further part for paused or
    // idle.
    QTest::newRow("tracking") << tracking("Final Cut Pro", "Brand film")
                              << "Tracking Brand film \u00B7 Final Cut Pro" << "record.circle.fill" << C::Green;
    // The project text "Unknown" is shown as still being detected, and the next row shows that an
    // empty project is treated alike.
    QTest::newRow("unknown project") << tracking("Final Cut Pro", "Unknown")
                                     << "Tracking Detecting project\u2026 \u00B7 Final Cut Pro" << "record.circle.fill" << C::Green;
    QTest::newRow("empty project") << tracking("Blender", "")
                                   << "Tracking Detecting project\u2026 \u00B7 Blender" << "record.circle.fill" << C::Green;
    QTest::newRow("paused") << with(tracking("Blender", "Reel"), "paused", true)
                            << "Tracking Reel \u00B7 Blender \u00B7 paused" << "pause.circle.fill" << C::Amber;
    // With both flags set, idle decides the ending and the symbol; the color is amber either way.
    QTest::newRow("idle wins over paused") << with(with(tracking("Blender", "Reel"), "paused", true), "idle", true)
                                           << "Tracking Reel \u00B7 Blender \u00B7 idle" << "zzz" << C::Amber;
    // 31 s is just over the 30 s limit, so the file is read but counts as offline.
    QTest::newRow("offline") << QJsonObject{{"timestamp", kNow - 31}} << "Tracker offline"
                             << "exclamationmark.triangle.fill" << C::Red;
    QTest::newRow("watching") << QJsonObject{{"timestamp", kNow}} << "Watching for a creative app" << "eye" << C::Blue;
}

void TestCoreStatusReader::statusLine()
{
    QFETCH(QJsonObject, status);
    QFETCH(QString, label);
    QFETCH(QString, symbol);
    QFETCH(CoreStatusReader::StatusColor, color);
    Fixture f;
    f.read(status);
    QCOMPARE(f.reader.summaryLabel(), label);
    QCOMPARE(f.reader.summarySymbol(), symbol);
    QCOMPARE(f.reader.summaryColor(), color);
}

void TestCoreStatusReader::neverRanAsksTheAgentAtEachRead()
{
    Fixture f;
    f.services.setStatus(kAgentUnit, ServiceStatus::Enabled);
    // Holding the answers keeps the request open, so the label can be checked both before and
    // after the manager replies.
    f.services.holdAnswers = true;
    QSignalSpy changed(&f.reader, &CoreStatusReader::stateChanged);
    f.reader.refresh();
    QCOMPARE(f.reader.state(), State::neverRan());
    // The read does not wait for the manager; its answer redraws the label.
    QCOMPARE(f.reader.summaryLabel(), QStringLiteral("Tracker not installed"));
    QCOMPARE(f.services.heldRequests(), 1);
    // Drops earlier signals so the count below belongs to the answer alone.
    changed.clear();
    f.services.answerHeld();
    // The state is still "never ran", yet stateChanged must fire: the label also depends on the
    // agent's status, and views would otherwise keep the old text.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.reader.summaryLabel(), QStringLiteral("Background tracking starting\u2026"));
    f.services.holdAnswers = false;
    f.services.setStatus(kAgentUnit, ServiceStatus::RequiresApproval);
    f.reader.refresh();
    // The answer may arrive through the event loop, so this compares repeatedly until it does. An
    // agent waiting for approval gets the same label as one that is not installed.
    QTRY_COMPARE(f.reader.summaryLabel(), QStringLiteral("Tracker not installed"));
    QCOMPARE(f.reader.summarySymbol(), QStringLiteral("moon.zzz"));
    QCOMPARE(f.reader.summaryColor(), CoreStatusReader::StatusColor::Muted);
}

void TestCoreStatusReader::transitionNotices()
{
    Fixture f;
    // Going from "never ran" to tracking is a start, which gives one notice with project and
    // application.
    f.read(tracking("Final Cut Pro", "Brand film"));
    QCOMPARE(f.notifier.notices, QStringList{"nowTracking Brand film|Final Cut Pro"});
    f.reader.refresh();
    f.read(tracking("Logic Pro", "Album"));                            // a switch while tracking
    f.read(with(tracking("Logic Pro", "Album"), "paused", true));    // a pause
    // Still one notice: rereading the same file, switching application while tracking and pausing
    // are not starts.
    QCOMPARE(f.notifier.notices.size(), 1);

    // Turning idle while tracking gives one "still working" notice, naming the project.
    f.read(with(tracking("Logic Pro", "Album"), "idle", true));
    f.read(with(tracking("Logic Pro", "Other"), "idle", true)); // still idle: nothing more
    QCOMPARE(f.notifier.notices.mid(1), QStringList{"stillWorking Album"});

    // One unreadable read between two tracking reads starts over.
    QVERIFY(f.tracker.writeRaw(".core_status.json", "not json"));
    f.reader.refresh();
    f.read(tracking("Blender"));
    // Falling back to watching is silent, but it makes the next tracking read a start again.
    f.read(QJsonObject{{"timestamp", kNow}});
    f.read(tracking("Blender", "Unknown"));
    // Entries 0 and 1 were checked above, so mid(2) holds the two new starts. The notifier gets
    // the raw project: none for the first, "Unknown" for the second.
    QCOMPARE(f.notifier.notices.mid(2), QStringList({"nowTracking <none>|Blender", "nowTracking Unknown|Blender"}));
}

void TestCoreStatusReader::idleReturnPromptOpensOnlyWhenPendingTimeFirstAppearsWhileTracking()
{
    Fixture f;
    QSignalSpy prompts(&f.reader, &CoreStatusReader::idleReturnPromptRequested);

    f.read(QJsonObject{{"timestamp", kNow}, {"pending_idle_seconds", 40}}); // watching
    // Pending time was already 40 when tracking began, so it does not appear anew and no prompt
    // opens.
    f.read(with(tracking("Blender", "Reel"), "pending_idle_seconds", 40));  // still pending
    QCOMPARE(prompts.count(), 0);

    // A file without pending time brings it back to 0, which arms the prompt again.
    f.read(tracking("Blender", "Reel"));
    f.read(with(tracking("Blender", "Reel"), "pending_idle_seconds", 300));
    // 0 to 300 opened the prompt; growth from 300 to 320 must not open a second one.
    f.read(with(tracking("Blender", "Reel"), "pending_idle_seconds", 320));
    QCOMPARE(prompts.count(), 1);
    // The signal carries the pending seconds first and the optional project second.
    QCOMPARE(prompts.at(0).at(0).toInt(), 300);
    QCOMPARE(prompts.at(0).at(1).value<std::optional<QString>>(), std::optional<QString>("Reel"));

    f.read(tracking("Blender"));
    f.read(with(tracking("Blender"), "pending_idle_seconds", 5));
    QCOMPARE(prompts.count(), 2);
    QCOMPARE(prompts.at(1).at(1).value<std::optional<QString>>(), std::nullopt);
}

void TestCoreStatusReader::observersHearOnlyChanges()
{
    Fixture f;
    QSignalSpy states(&f.reader, &CoreStatusReader::stateChanged);
    QSignalSpy pending(&f.reader, &CoreStatusReader::pendingIdleSecondsChanged);
    f.reader.refresh(); // never ran, as it started
    QCOMPARE(states.count(), 0);
    f.read(tracking("Blender", "Reel"));
    // An equal second read stays silent, so the two reads give one signal.
    f.read(tracking("Blender", "Reel"));
    QCOMPARE(states.count(), 1);
    // Pending time has its own signal: 0 to 10 fires it once, 10 to 10 does not, and stateChanged
    // stays at 1.
    f.read(with(tracking("Blender", "Reel"), "pending_idle_seconds", 10));
    f.read(with(tracking("Blender", "Reel"), "pending_idle_seconds", 10));
    QCOMPARE(states.count(), 1);
    QCOMPARE(pending.count(), 1);
}

void TestCoreStatusReader::liveSession()
{
    Fixture f;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kNowMs);
    // Before any read there is no live application and the elapsed time is 0.
    QCOMPARE(f.reader.shortNLE(), std::nullopt);
    QCOMPARE(f.reader.liveElapsedSeconds(now), 0);

    f.read(with(tracking("Final Cut Pro", "Brand film"), "session_start", kNow - 90.9));
    QCOMPARE(f.reader.shortNLE(), std::optional<QString>("FCP"));
    QCOMPARE(f.reader.liveProject(), std::optional<QString>("Brand film"));
    QCOMPARE(f.reader.liveElapsedSeconds(now), 90); // truncated
    // At 120 s before now, a start 90.9 s before now lies 29.1 s ahead; the result stops at 0
    // instead of going negative.
    QCOMPARE(f.reader.liveElapsedSeconds(now.addSecs(-120)), 0); // start after now

    // A name with no shorter form passes unchanged, and "Unknown" gives no live project, so the
    // placeholder is not taken for a real one.
    f.read(tracking("Cinema 4D", "Unknown"));
    QCOMPARE(f.reader.shortNLE(), std::optional<QString>("Cinema 4D"));
    QCOMPARE(f.reader.liveProject(), std::nullopt);
    QCOMPARE(f.reader.liveElapsedSeconds(now), 0); // no start

    // The leading "Adobe " is dropped only in that exact case; the lower-case name below stays
    // whole.
    QCOMPARE(CoreStatusReader::shortName("Adobe After Effects"), QStringLiteral("After Effects"));
    QCOMPARE(CoreStatusReader::shortName("adobe photoshop"), QStringLiteral("adobe photoshop"));
}

void TestCoreStatusReader::liveSessionReachesTheTimeEngine()
{
    Fixture f;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kNowMs);
    // The expected unit has the short application name, the local calendar day and whole seconds:
    // 90.5 is cut to 90.
    const TimeAggregator::Unit live{QStringLiteral("FCP"), QStringLiteral("Brand film"),
                                    DayText::format(now.toLocalTime().date()), 90};
    // Written through the tracker and not through f.read(), which would refresh the reader and
    // spoil the check that the engine sees nothing yet.
    QVERIFY(f.tracker.writeStatus(with(tracking("Final Cut Pro", "Brand film"), "session_start", kNow - 90.5)));

    // The engine takes what the reader last read, without reading the file itself.
    QCOMPARE(TimeAggregator::Context::load(now, f.reader).units(), QList<TimeAggregator::Unit>{});
    f.reader.refresh();
    QCOMPARE(TimeAggregator::Context::load(now, f.reader).units(), QList<TimeAggregator::Unit>{live});

}

void TestCoreStatusReader::statusColorsAreBrandColors()
{
    using C = CoreStatusReader::StatusColor;
    // These four colors need no context object, so nullptr will do; muted is the one checked
    // against an appearance.
    QCOMPARE(CoreStatusReader::brandColor(C::Amber, nullptr), BrandColor::amber());
    QCOMPARE(CoreStatusReader::brandColor(C::Green, nullptr), BrandColor::green());
    QCOMPARE(CoreStatusReader::brandColor(C::Red, nullptr), BrandColor::red());
    QCOMPARE(CoreStatusReader::brandColor(C::Blue, nullptr), BrandColor::blue());
    // Plain objects with an overridden appearance stand in for widgets, which a test without a GUI
    // cannot create.
    QObject dark, light;
    AppAppearance::setOverride(&dark, Appearance::dark);
    AppAppearance::setOverride(&light, Appearance::light);
    QCOMPARE(CoreStatusReader::brandColor(C::Muted, &dark), BrandColor::muted().dark());
    QCOMPARE(CoreStatusReader::brandColor(C::Muted, &light), BrandColor::muted().light());
}

void TestCoreStatusReader::compactDuration_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0s";
    QTest::newRow("59") << 59 << "59s";
    QTest::newRow("60") << 60 << "1m";
    // Units are cut, not rounded: 3599 s is one second short of an hour and stays at 59 minutes.
    QTest::newRow("3599") << 3599 << "59m";
    QTest::newRow("3600") << 3600 << "1h 00m";
    // 3725 = 3600 + 2 * 60 + 5: from one hour on, seconds are dropped and minutes take two digits.
    QTest::newRow("3725") << 3725 << "1h 02m";
    QTest::newRow("45000") << 45000 << "12h 30m";
}

void TestCoreStatusReader::compactDuration()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(CoreStatusReader::compactDuration(seconds), text);
}

void TestCoreStatusReader::trackingIntentGrace()
{
    Fixture f;
    // No intent has been noted yet, so there is none to report.
    QCOMPARE(f.reader.trackingIntentWithinGrace(), std::nullopt);

    f.reader.noteTrackingIntent(false);
    // An intent to stop holds for 35 s: still there at 34999 ms, gone at 35000. Moving the
    // fixture's clock avoids real waiting.
    f.clock.advanceMs(34999);
    QCOMPARE(f.reader.trackingIntentWithinGrace(), std::optional<bool>(false));
    f.clock.advanceMs(1);
    QCOMPARE(f.reader.trackingIntentWithinGrace(), std::nullopt);

    f.reader.noteTrackingIntent(true);
    // An intent to start holds for a shorter time, 10 s, again with the end excluded.
    f.clock.advanceMs(9999);
    QCOMPARE(f.reader.trackingIntentWithinGrace(), std::optional<bool>(true));
    f.clock.advanceMs(1);
    QCOMPARE(f.reader.trackingIntentWithinGrace(), std::nullopt);
}

// Builds a QCoreApplication, so the test runs without a display but still has the event loop that
// QTRY_COMPARE needs.
QTEST_GUILESS_MAIN(TestCoreStatusReader)
#include "tst_core_status_reader.moc"
