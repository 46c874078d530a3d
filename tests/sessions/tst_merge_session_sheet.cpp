/*
 * Drives the merge sheet the way a user does, with clicks, arrows, letters and Return, and checks
 * both what it shows and what it leaves in the session log. Every test builds its sheet through
 * Fixture, which also writes a known log and counts the sheet's callbacks. Candidates reach the
 * sheet through its input while the rename goes to the log file, so the two can disagree, and some
 * tests make them disagree on purpose. Log edits run in place except in mergeRunsOffTheUiThread,
 * which is why the other tests can check the outcome right after a click or key.
 */
#include "data/ConditionalReplace.h"
#include "kit/SheetButton.h"
#include "kit/TypedPrefix.h"
#include "models/LogEdits.h"
#include "sessions/MergeSessionSheet.h"
#include "support/FakeTracker.h"
#include "support-ui/FocusedObjects.h"
#include "support-ui/Screenshots.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QTest>

using namespace Qt::StringLiterals;
using Candidate = MergeSessionSheet::Candidate;

namespace {
const QString kLog = u"sessions.json"_s;

// Two rows of "Reel" (one billed, one a bundle with segments), then the others.
const QByteArray kLogFixture = R"({
  "completed_projects": ["Old reel"],
  "tool": "kept",
  "sessions": [
    {"project": "Reel", "date": "2024-03-08", "app": "DaVinci Resolve", "duration": 2400, "billed": true, "x": 1},
    {"project": "Brand film", "date": "2024-03-08", "app": "Blender", "duration": 3660},
    {"project": "Reel", "date": "2024-03-09", "app": "Premiere Pro", "duration": 3000, "major": true,
     "segments": [{"app": "Premiere Pro", "project": "Reel", "duration": 3000}]},
    {"project": "Final", "date": "2024-03-07", "app": "Blender", "duration": 600},
    {"project": "Final ", "date": "2024-03-07", "app": "Blender", "duration": 120}
  ]
})";

// The expected sums start here: the source brings 5400 s, so "Brand film" goes from 3660 s (1h
// 01m) to 9060 s (2h 31m). "Final" and "Final " differ only in the trailing blank, and "Empty" has
// no row in the log. The order matters, because tests pick rows by their index in this list.
const QList<Candidate> kCandidates{{u"Brand film"_s, 3660}, {u"Final"_s, 600}, {u"Final "_s, 120}, {u"Empty"_s, 0}};

// The order of the members is the order they are built in: the environment stands before the sheet
// and outlives it, and the counters are set before the callback could touch them. The callback
// holds a pointer to this object, so a Fixture has to stay where it was built.
struct Fixture
{
    TestEnvironment env;
    // Counts callback runs, which tells a merge that went through once from one that was refused
    // or ran twice.
    int merged = 0;
    // Noted inside the callback, because the sheet has already closed by the time a test can look.
    // It proves the order: the callback first, then the close.
    bool visibleAtCallback = false;
    MergeSessionSheet sheet;

    explicit Fixture(const QList<Candidate> &candidates = kCandidates, const QString &source = u"Reel"_s,
                     qint64 seconds = 5400)
        : sheet(MergeSessionSheet::Input{source, seconds, candidates}, [this] {
            ++merged;
            visibleAtCallback = sheet.isVisible();
        })
    {
        // The sheet is already built at this point, from its input alone. The log only has to be
        // in place before a merge starts.
        env.writeDataFile(kLog, kLogFixture);
        sheet.show();
    }

    // Sends a real mouse event to a fixed point within the row, so the row's own click handling is
    // tested too. The index must be below the number of rows offered, which can be smaller than
    // the number of candidates.
    void click(int row) { QTest::mouseClick(sheet.targets()->rows().at(row), Qt::LeftButton, {}, QPoint(200, 10)); }

    // Returns names exactly as given, blanks included, so that "Final" and "Final " stay distinct.
    // A list rather than a single name also reveals two rows checked at once.
    QStringList checkedRows() const
    {
        QStringList names;
        for (const MergeTargetRow *row : sheet.targets()->rows()) {
            if (row->isChecked())
                names << row->name();
        }
        return names;
    }
};
} // namespace

class TestMergeSessionSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensWithNothingSelected();
    void noCandidates();
    void preview_data();
    void preview();
    void selectionByClickAndKeys();
    void chosenRowStaysInSightAndIsTold();
    void lettersJumpToATarget_data();
    void lettersJumpToATarget();
    void mergeRenamesEverySourceRow();
    void mergeIntoATrimmedName();
    void refusedMergeKeepsTheSelection();
    void mergeRunsOffTheUiThread();
    void screenshots();
};

void TestMergeSessionSheet::opensWithNothingSelected()
{
    Fixture f;
    QCOMPARE(f.sheet.size(), MergeSessionSheet::kSize);
    // 5400 s is 1h 30m; the two blanks on each side of the middle dot are part of the text.
    QCOMPARE(f.sheet.subtitle(), u"Reel  \u00B7  1h 30m"_s);
    QVERIFY(f.checkedRows().isEmpty());
    QVERIFY(!f.sheet.actionButton()->isEnabled());
    QVERIFY(f.sheet.failure().isEmpty());
    QCOMPARE(f.sheet.summaryTargetText(), u"Pick a session above to merge into."_s);
    QCOMPARE(f.sheet.targets()->rows().at(0)->accessibleName(), u"Brand film, 1h 01m"_s);
    // The list is one tab stop and handles the keys for its rows. A row that took focus itself
    // would pull the arrow and letter keys away from the list.
    for (const MergeTargetRow *row : f.sheet.targets()->rows())
        QCOMPARE(row->focusPolicy(), Qt::NoFocus);
    QVERIFY(f.sheet.targets()->focusPolicy() & Qt::TabFocus);

    // Return with nothing selected does nothing.
    QTest::keyClick(&f.sheet, Qt::Key_Return);
    QVERIFY(f.sheet.isVisible());
    QCOMPARE(f.merged, 0);
}

void TestMergeSessionSheet::noCandidates()
{
    // A candidate that trims to the source's name would merge into itself: it is not offered.
    Fixture f({{u" Reel "_s, 60}});
    QVERIFY(f.sheet.targets()->rows().isEmpty());
    QVERIFY(f.sheet.targets()->isHidden());
    QCOMPARE(f.sheet.summaryTargetText(), u"Pick a session above to merge into."_s);
    QVERIFY(!f.sheet.actionButton()->isEnabled());
    // The hint is looked up by its accessible name among all child widgets, which also checks that
    // a screen reader can tell why the list is gone.
    bool hinted = false;
    for (const QWidget *w : f.sheet.findChildren<QWidget *>())
        hinted = hinted || w->accessibleName() == u"No other sessions to merge with yet. Add another session first, then come back."_s;
    QVERIFY(hinted);
}

void TestMergeSessionSheet::preview_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("change");
    QTest::newRow("plain") << "Brand film" << "Brand film" << "1h 01m \u2192 2h 31m";
    QTest::newRow("empty target") << "Empty" << "Empty" << "0h 00m \u2192 1h 30m";
    // The row "Final " holds 120 s, but the merge goes to "Final", which holds 600 s. The preview
    // therefore starts at 0h 10m and ends at 600 + 5400 = 6000 s, 1h 40m; the 120 s count on
    // neither side.
    QTest::newRow("blanks join the trimmed name") << "Final " << "Final" << "0h 10m \u2192 1h 40m";
}

void TestMergeSessionSheet::preview()
{
    QFETCH(QString, selected);
    QFETCH(QString, target);
    QFETCH(QString, change);
    Fixture f;
    // The position in kCandidates doubles as the row index, which holds because no candidate there
    // trims to the source's name. A data row naming an unknown candidate would give an index past
    // the end.
    const int row = int(std::find_if(kCandidates.cbegin(), kCandidates.cend(),
                                     [&](const Candidate &c) { return c.name == selected; })
                        - kCandidates.cbegin());
    f.click(row);
    QCOMPARE(f.sheet.summaryTargetText(), target);
    QCOMPARE(f.sheet.summaryChangeText(), change);
    QVERIFY(f.sheet.actionButton()->isEnabled());
}

void TestMergeSessionSheet::selectionByClickAndKeys()
{
    Fixture f;
    f.click(1);
    QCOMPARE(f.checkedRows(), QStringList{u"Final"_s});
    f.click(1); // a second click keeps it
    QCOMPARE(f.checkedRows(), QStringList{u"Final"_s});
    f.click(0);
    QCOMPARE(f.checkedRows(), QStringList{u"Brand film"_s});
    QCOMPARE(f.sheet.selectedTarget(), std::optional<QString>(u"Brand film"_s));

    f.sheet.targets()->setFocus();
    // The keys move on from the clicked row: from index 0, two steps down reach "Final " at index
    // 2, and one step up goes back to "Final" at index 1.
    QTest::keyClick(f.sheet.targets(), Qt::Key_Down);
    QTest::keyClick(f.sheet.targets(), Qt::Key_Down);
    QCOMPARE(f.checkedRows(), QStringList{u"Final "_s});
    QTest::keyClick(f.sheet.targets(), Qt::Key_Up);
    QCOMPARE(f.checkedRows(), QStringList{u"Final"_s});
    QCOMPARE(f.sheet.summaryChangeText(), u"0h 10m \u2192 1h 40m"_s);
}

namespace {
// Far more candidates than the sheet shows, as a long-running log has.
QList<Candidate> manyCandidates()
{
    QList<Candidate> many;
    // Numbers are padded to three digits, "Cut 000" to "Cut 299", so the name at a given index is
    // easy to state: index 30 is "Cut 030".
    for (int i = 0; i < 300; ++i)
        many.append({u"Cut %1"_s.arg(i, 3, 10, QLatin1Char('0')), 60});
    // The one name starting with Z, at the far end, so that jumping to it forces a long scroll.
    many.append({u"Zebra grade"_s, 60});
    return many;
}

// True only if the whole row can be seen. A row cut off by the edge of the scroll area has a
// smaller visible region, and one scrolled away has an empty one.
bool inSight(const QWidget *row)
{
    return row->visibleRegion().boundingRect() == row->rect();
}
} // namespace

void TestMergeSessionSheet::chosenRowStaysInSightAndIsTold()
{
    Fixture f(manyCandidates());
    f.sheet.activateWindow();
    // Focus is reported only within an active window, so the focus checks below must wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&f.sheet));
    MergeTargetList *list = f.sheet.targets();
    list->setFocus(Qt::TabFocusReason);
    // A reader asking where the focus is hears the list until a row is chosen, then that row.
    const auto focusedRadio = [](const QString &name) {
        // The expected entry is the numeric role followed by the quoted name, the same form as the
        // list's own entry below.
        return QStringList{u"%1 \"%2\""_s.arg(int(QAccessible::RadioButton)).arg(name)};
    };
    QCOMPARE(FocusedObjects::in(&f.sheet), QStringList{u"%1 \"Merge into\""_s.arg(int(QAccessible::List))});
    // With nothing chosen, the first Down picks index 0, so 31 presses end on index 30.
    for (int i = 0; i < 31; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    MergeTargetRow *chosen = list->rows().at(30);
    QVERIFY(chosen->isChecked());
    QVERIFY(inSight(chosen));
    QCOMPARE(FocusedObjects::in(&f.sheet), focusedRadio(u"Cut 030, 0h 01m"_s));

    // Arrow keys type nothing, so this Z starts a fresh word and needs no pause before it.
    QTest::keyClick(list, Qt::Key_Z);
    QCOMPARE(f.sheet.selectedTarget(), std::optional<QString>(u"Zebra grade"_s));
    QVERIFY(inSight(list->rows().last()));
    QCOMPARE(FocusedObjects::in(&f.sheet), focusedRadio(u"Zebra grade, 0h 01m"_s));
    QTest::keyClick(list, Qt::Key_Home); // a key that types nothing leaves the choice
    QCOMPARE(f.sheet.selectedTarget(), std::optional<QString>(u"Zebra grade"_s));
}

void TestMergeSessionSheet::lettersJumpToATarget_data()
{
    QTest::addColumn<QStringList>("typed"); // each entry typed after a pause
    QTest::addColumn<QString>("chosen");    // empty: none
    QTest::newRow("first letter") << QStringList{u"f"_s} << u"Final"_s;
    QTest::newRow("capital") << QStringList{u"F"_s} << u"Final"_s;
    QTest::newRow("word") << QStringList{u"fi"_s} << u"Final"_s;
    // No name starts with "ff", so the repeated letter is taken as a step to the next name with F:
    // "Final" first, then "Final ".
    QTest::newRow("letter again steps on") << QStringList{u"ff"_s} << u"Final "_s;
    // The third F finds no further name with F below "Final " and wraps round to "Final".
    QTest::newRow("round from the last") << QStringList{u"fff"_s} << u"Final"_s;
    QTest::newRow("no such name") << QStringList{u"q"_s} << QString();
    // Typed without the pause, "be" would be one word, and no candidate starts with it.
    QTest::newRow("a pause starts a new word") << QStringList{u"b"_s, u"e"_s} << u"Empty"_s;
}

void TestMergeSessionSheet::lettersJumpToATarget()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, chosen);
    Fixture f;
    f.sheet.targets()->setFocus(Qt::TabFocusReason);
    for (const QString &word : typed) {
        // Comparing addresses singles out the first entry even if a later one holds the same
        // letters. Each later entry waits slightly longer than the pause that ends a word.
        if (&word != &typed.first())
            QTest::qWait(TypedPrefix::kPauseMs + 100);
        QTest::keyClicks(f.sheet.targets(), word);
    }
    QCOMPARE(f.checkedRows(), chosen.isEmpty() ? QStringList() : QStringList{chosen});
}

void TestMergeSessionSheet::mergeRenamesEverySourceRow()
{
    Fixture f;
    f.click(0);
    QTest::keyClick(&f.sheet, Qt::Key_Return);
    QCOMPARE(f.merged, 1);
    QVERIFY(f.visibleAtCallback);
    QVERIFY(!f.sheet.isVisible());
    const QJsonObject top = QJsonDocument::fromJson(f.env.readDataFile(kLog)).object();
    const QJsonArray rows = top.value("sessions"_L1).toArray();
    // The expected row is the fixture's own row with only the project changed, so comparing whole
    // objects proves that "billed" and the unknown key "x" survive the rename.
    QJsonObject first = QJsonDocument::fromJson(kLogFixture).object().value("sessions"_L1).toArray().at(0).toObject();
    first.insert("project"_L1, u"Brand film"_s);
    QCOMPARE(rows.at(0).toObject(), first);
    QCOMPARE(rows.at(2).toObject().value("project"_L1), QJsonValue(u"Brand film"_s));
    // Segments keep their own names.
    QCOMPARE(rows.at(2).toObject().value("segments"_L1).toArray().at(0).toObject().value("project"_L1),
             QJsonValue(u"Reel"_s));
    QCOMPARE(top.value("tool"_L1), QJsonValue(u"kept"_s));
    QCOMPARE(top.value("completed_projects"_L1).toArray().size(), 1);

    // A target whose rows vanished meanwhile is still a fine name to merge into.
    Fixture g({{u"Gone"_s, 900}});
    g.click(0);
    g.sheet.actionButton()->click();
    QCOMPARE(g.merged, 1);
}

// A heavy log takes over half a second to rewrite: the write runs on the log's worker,
// the sheet waits for it without closing as cancelled, and closes once it landed.
void TestMergeSessionSheet::mergeRunsOffTheUiThread()
{
    Fixture f;
    // In-place edits would run the hook below on this thread, which would then block on its own
    // semaphore for good.
    LogEdits::setInPlaceForTesting(false);
    QSemaphore staged;
    QSemaphore release;
    // The hook holds the worker at the staged moment: it reports that it got there, then waits for
    // this thread's release. Other moments pass straight through.
    ConditionalReplace::setHookForTesting([&](ConditionalReplace::Moment moment) {
        if (moment != ConditionalReplace::Moment::Staged)
            return;
        staged.release();
        release.acquire();
    });
    f.click(0);
    QTest::keyClick(&f.sheet, Qt::Key_Return);
    QVERIFY(staged.tryAcquire(1, 5000)); // the worker is inside the write, and this thread goes on
    QVERIFY(f.sheet.waiting());
    // Neither key may have an effect while the write is pending: Escape must not close the sheet,
    // and Return must not start a second merge. The callback count of 1 at the end confirms the
    // latter.
    QTest::keyClick(&f.sheet, Qt::Key_Escape);
    QTest::keyClick(&f.sheet, Qt::Key_Return);
    QVERIFY(f.sheet.isVisible());
    QCOMPARE(f.merged, 0);
    release.release();
    // This check keeps the event loop running, which the sheet needs in order to hear from the
    // worker and close.
    QTRY_VERIFY(!f.sheet.isVisible());
    // The hook refers to the two local semaphores, so it has to be gone before this function
    // returns. The in-place setting is restored for the tests that follow.
    ConditionalReplace::setHookForTesting({});
    LogEdits::setInPlaceForTesting(true);
    QCOMPARE(f.merged, 1);
    QVERIFY(f.sheet.result() == QDialog::Accepted);
    const QJsonArray rows = QJsonDocument::fromJson(f.env.readDataFile(kLog)).object().value("sessions"_L1).toArray();
    QCOMPARE(rows.at(0).toObject().value("project"_L1), QJsonValue(u"Brand film"_s));
}

void TestMergeSessionSheet::mergeIntoATrimmedName()
{
    // The blank-ended name comes first here, so finding "Final" cannot depend on its place in the
    // list. The preview uses the 300 s passed in, giving 600 + 300 = 900 s, although Reel's rows
    // in the log add up to 5400 s.
    Fixture f({{u"Final "_s, 120}, {u"Final"_s, 600}}, u"Reel"_s, 300);
    f.click(0);
    QCOMPARE(f.sheet.summaryTargetText(), u"Final"_s);
    QCOMPARE(f.sheet.summaryChangeText(), u"0h 10m \u2192 0h 15m"_s);
    f.sheet.actionButton()->click();
    QCOMPARE(f.merged, 1);
    int underFinal = 0;
    for (const QJsonValue &row : QJsonDocument::fromJson(f.env.readDataFile(kLog)).object().value("sessions"_L1).toArray())
        underFinal += row.toObject().value("project"_L1) == QJsonValue(u"Final"_s);
    // Two former "Reel" rows plus the one "Final" row. The "Final " row keeps its trailing blank
    // and is not counted; renaming it as well would make four.
    QCOMPARE(underFinal, 3);
}

void TestMergeSessionSheet::refusedMergeKeepsTheSelection()
{
    Fixture f;
    f.click(1);
    QByteArray renamed = kLogFixture;
    // With the quotes in the pattern, each exact "Reel" is replaced, the segment's included, while
    // "Old reel" stays. No row is left under the source's name, so the merge has nothing to
    // rename.
    renamed.replace("\"Reel\"", "\"Reel v2\"");
    FakeTracker(f.env.dataDir()).writeRaw(kLog, renamed);
    f.sheet.actionButton()->click();
    QCOMPARE(f.sheet.failure(), u"Couldn't merge, the source session may have already changed. Try again?"_s);
    QCOMPARE(f.checkedRows(), QStringList{u"Final"_s});
    QVERIFY(f.sheet.actionButton()->isEnabled());
    QVERIFY(f.sheet.isVisible());
    QCOMPARE(f.merged, 0);
    // The bytes match what the tracker wrote, so a refused merge does not even reformat the file.
    QCOMPARE(f.env.readDataFile(kLog), renamed);

    // Once the rows are back, a retry goes through.
    f.env.writeDataFile(kLog, kLogFixture);
    f.sheet.actionButton()->click();
    QCOMPARE(f.merged, 1);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the sheet (fixed size) with a long list,
// a chosen target and a long name, light and dark.
void TestMergeSessionSheet::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    QList<Candidate> many{{u"Brand film \u2013 director's cut for the spring campaign, version 12 final final"_s, 3660},
                          {u"Acme Promo"_s, 14820}, {u"Logo Anim"_s, 2700}, {u"Teaser"_s, 960},
                          {u"Podcast edit"_s, 7260}, {u"Colour grade"_s, 5400}, {u"Social cutdowns"_s, 1800}};
    Screenshots::inBothAppearances([&](const QString &scheme) {
        // A fresh sheet for each appearance, so no selection or styling carries over from the one
        // before.
        Fixture f(many);
        f.click(0);
        Screenshots::save(&f.sheet, u"merge-session"_s, scheme);
        Fixture empty(QList<Candidate>{});
        Screenshots::save(&empty.sheet, u"merge-session-empty"_s, scheme);
    });
}

QTEST_MAIN(TestMergeSessionSheet)
#include "tst_merge_session_sheet.moc"
