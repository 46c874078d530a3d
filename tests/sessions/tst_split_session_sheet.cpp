/*
 * Checks splitting one session into several, from the arithmetic of the divider bar up to the rows
 * written to the log. A drag on the bar, a typed number of minutes, and an added or removed piece
 * all change the same list of lengths, and the fields and buttons follow it. Bar tests use a bare
 * SegmentBar; sheet tests go through SheetFixture, which fixes the clock and counts the sheet's
 * callbacks. SheetFixture writes no log, so a test that expects a split to go through must write
 * one first.
 */
#include "kit/BorderlessButton.h"
#include "kit/SheetButton.h"
#include "sessions/SegmentBar.h"
#include "sessions/SplitSegmentRow.h"
#include "sessions/SplitSessionSheet.h"
#include "support-ui/Screenshots.h"
#include "support/FakeClock.h"
#include "support/FakeTracker.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using Lengths = QList<qint64>;
const QString kLog = u"sessions.json"_s;

// "Reel" has four rows, the latest dated 2024-03-09; one row of another session sits between them.
const QByteArray kLogFixture = R"({
  "completed_projects": ["Old reel"],
  "sessions": [
    {"project": "Reel", "date": "2024-03-07", "app": "DaVinci Resolve", "duration": 900, "billed": true},
    {"project": "Reel", "date": "2024-03-09", "app": "DaVinci Resolve", "duration": 1200},
    {"project": "Teaser", "date": "2024-03-08", "app": "Blender", "duration": 600, "note": "keep"},
    {"project": "Reel", "date": "2024-03-08", "app": "Adobe After Effects", "duration": 1000},
    {"project": "Reel", "date": "", "app": "Manual", "duration": 500}
  ]
})";

// Drops the names, so that a test can compare lengths alone.
Lengths lengthsOf(const QList<split::Segment> &segments)
{
    Lengths lengths;
    for (const split::Segment &segment : segments)
        lengths << segment.seconds;
    return lengths;
}

// Makes unnamed pieces. Lengths are taken as they are, including zero or negative ones, which
// degenerateBars relies on.
QList<split::Segment> pieces(const Lengths &lengths)
{
    QList<split::Segment> segments;
    for (qint64 length : lengths)
        segments.append({QString(), length});
    return segments;
}

// Replaces a field's text key by key, as a user would, so the sheet reacts to the emptied field
// and to each partial text. Calling setText instead would deliver the whole text in one change.
void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

struct SheetFixture
{
    TestEnvironment env;
    // Fixed time in milliseconds. The rows a split writes carry it in seconds, starting at
    // 1710000000.
    FakeClock clock{1710000000000};
    int split = 0;
    bool visibleAtCallback = false;
    SplitSessionSheet sheet;

    // The default total of 3600 s and the 4 match the log fixture, whose four Reel rows hold 900 +
    // 1200 + 1000 + 500 s. The split is refused if the log no longer adds up to the total given
    // here.
    explicit SheetFixture(qint64 total = 3600, split::Locations existing = {})
        : sheet(SplitSessionSheet::Input{u"Reel"_s, total, std::move(existing), 4}, [this] {
            ++split;
            // Noted during the callback to prove that it runs before the sheet closes.
            visibleAtCallback = sheet.isVisible();
        })
    {
        sheet.show();
    }

    Lengths lengths() { return lengthsOf(sheet.model().segments()); }
    // Looks the row up afresh on each call, because adding or removing a piece changes the list of
    // rows.
    SplitSegmentRow *row(int i) const { return sheet.rows().at(i); }
};
} // namespace

class TestSplitSessionSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void applyDrag_data();
    void applyDrag();
    void dragOnTheBar();
    void hoverShowsTheResizeCursor();
    void degenerateBars();
    void labels();
    void headerCounterAndButton();
    void minutesFieldsFollowTheModel();
    void typingMinutesKeystrokeByKeystroke();
    void removeShowsThePieceNowAtEachRow();
    void splitReplacesTheSourceRows();
    void refusedSplitKeepsTheSegments();
    void timeTrackedMeanwhileIsNeverSplitAway();
    void screenshots();
};

void TestSplitSessionSheet::applyDrag_data()
{
    QTest::addColumn<Lengths>("recorded");
    QTest::addColumn<int>("divider");
    QTest::addColumn<qreal>("translation");
    QTest::addColumn<Lengths>("expected");
    // 540 px over 3600 s: 0.15 px a second.
    QTest::newRow("under a step") << Lengths{1800, 1800} << 0 << 30.0 << Lengths{1800, 1800};
    // 50 px is 333 s, cut to one step of 300 s.
    QTest::newRow("one step right") << Lengths{1800, 1800} << 0 << 50.0 << Lengths{2100, 1500};
    // -333 s is cut towards zero to -300 s, so left and right behave alike.
    QTest::newRow("one step left") << Lengths{1800, 1800} << 0 << -50.0 << Lengths{1500, 2100};
    // The limit applies after the steps: the move ends 60 s before the end, at 3540 s, although
    // the 1740 s moved is no multiple of 300.
    QTest::newRow("far right stops at the minimum") << Lengths{1800, 1800} << 0 << 5000.0 << Lengths{3540, 60};
    QTest::newRow("far left stops at the minimum") << Lengths{1800, 1800} << 0 << -5000.0 << Lengths{60, 3540};
    // The move is stepped, not the result: 1234 + 300 = 1534, with no snapping to a round length.
    QTest::newRow("steps count from the recorded lengths") << Lengths{1234, 2366} << 0 << 50.0 << Lengths{1534, 2066};
    QTest::newRow("and back") << Lengths{1234, 2366} << 0 << -50.0 << Lengths{934, 2666};
    // Divider 1 lies between the second and third pieces, so only those two trade time.
    QTest::newRow("a third piece never changes") << Lengths{600, 1200, 1800} << 1 << 50.0
                                                 << Lengths{600, 1500, 1500};
    // Two pieces have a single divider, number 0. Any other number leaves the lengths alone.
    QTest::newRow("no such boundary") << Lengths{1800, 1800} << 1 << 50.0 << Lengths{1800, 1800};
    // A distance far beyond any integer must reach the limit like any long drag, so it has to be
    // bounded before it becomes a whole number.
    QTest::newRow("huge move") << Lengths{1800, 1800} << 0 << 1e300 << Lengths{3540, 60};
}

void TestSplitSessionSheet::applyDrag()
{
    QFETCH(Lengths, recorded);
    QFETCH(int, divider);
    QFETCH(qreal, translation);
    QFETCH(Lengths, expected);
    QCOMPARE(SegmentBar::applyDrag(recorded, divider, translation, 0.15), expected);
    // A bar of no width moves nothing.
    QCOMPARE(SegmentBar::applyDrag(recorded, divider, translation, 0.0), recorded);
}

void TestSplitSessionSheet::dragOnTheBar()
{
    SegmentBar bar;
    bar.resize(540, SegmentBar::kHeight);
    // 540 px for 3600 s gives the same 0.15 px a second as in applyDrag_data.
    bar.setSegments(pieces({1234, 2366}), 3600);
    bar.show();
    QList<Lengths> emitted;
    connect(&bar, &SegmentBar::lengthsDragged, &bar, [&](const Lengths &l) { emitted << l; });
    const int x = qRound(bar.boundaryX(0));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(x + 8, 28)); // inside the grown hit area
    // The distance counts from the press, not from the handle: 58 - 8 = 50 px, one step of 300 s.
    QTest::mouseMove(&bar, QPoint(x + 58, 28));
    QCOMPARE(lengthsOf(bar.segments()), (Lengths{1534, 2066}));
    // Back at the point of the press, the exact starting lengths return. Each move is worked out
    // from the lengths at the press, so nothing adds up along the way.
    QTest::mouseMove(&bar, QPoint(x + 8, 28));
    QCOMPARE(lengthsOf(bar.segments()), (Lengths{1234, 2366}));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(x + 8, 28));
    // One signal for each move that changed the lengths; the press and the release send none.
    QCOMPARE(emitted, (QList<Lengths>{{1534, 2066}, {1234, 2366}}));

    // A press away from every handle starts no drag.
    emitted.clear();
    // The divider sits near x = 185 (1234 s at 0.15 px), far from 40. The move then passes over
    // it, which must not pick it up.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(40, 28));
    QTest::mouseMove(&bar, QPoint(200, 28));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(200, 28));
    QVERIFY(emitted.isEmpty());

    // Handles closer than their hit areas: the nearest wins.
    bar.setSegments(pieces({1800, 60, 1740}), 3600);
    const qreal first = bar.boundaryX(0);
    const qreal second = bar.boundaryX(1);
    QCOMPARE(bar.handleAt(QPointF(first + 1, 28)), std::optional<int>(0));
    QCOMPARE(bar.handleAt(QPointF(second - 1, 28)), std::optional<int>(1));
}

void TestSplitSessionSheet::hoverShowsTheResizeCursor()
{
    SegmentBar bar;
    bar.resize(540, SegmentBar::kHeight);
    bar.setSegments(pieces({1800, 1800}), 3600);
    bar.show();
    // The divider is at about 270 px, so 272 is close enough without being exactly on it.
    QTest::mouseMove(&bar, QPoint(272, 28));
    QCOMPARE(bar.hoveredHandle(), std::optional<int>(0));
    QCOMPARE(bar.cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(&bar, QPoint(100, 28));
    QVERIFY(!bar.hoveredHandle());
    QCOMPARE(bar.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&bar, QPoint(270, 28));
    // Hiding the bar while a handle is hovered must bring back the arrow, because no further mouse
    // move will come to do it.
    bar.hide();
    QCOMPARE(bar.cursor().shape(), Qt::ArrowCursor);
}

void TestSplitSessionSheet::degenerateBars()
{
    // Pieces of no length or below it, and a bar of no width, draw without dividing by zero.
    for (const Lengths &lengths : {Lengths{60, -15}, Lengths{60, 59}}) {
        for (const int width : {0, 300}) {
            SegmentBar bar;
            bar.resize(width, SegmentBar::kHeight);
            bar.setSegments(pieces(lengths), 45);
            QVERIFY(bar.boundaryX(0) >= 0);
            // Grabbing forces a paint. Only at width 0 may the picture be empty.
            QVERIFY(!bar.grab().isNull() || width == 0);
        }
    }
    // Two pieces of at least 60 s cannot come out of 45 s, so the sheet opens but allows neither a
    // split nor another piece.
    SheetFixture f(45);
    QVERIFY(!f.sheet.actionButton()->isEnabled());
    QVERIFY(!f.sheet.addButton()->isEnabled());
}

void TestSplitSessionSheet::labels()
{
    // A name of blanks counts as no name. The first piece then reads "(source)", and later ones
    // get their position counted from 1.
    QCOMPARE(SegmentBar::label({u"  "_s, 60}, 0), u"(source)"_s);
    QCOMPARE(SegmentBar::label({QString(), 60}, 1), u"Segment 2"_s);
    QCOMPARE(SegmentBar::label({u" Cut \n"_s, 60}, 2), u"Cut"_s);

    // Each divider reaches assistive technology under its neighbours' names.
    SegmentBar bar;
    bar.setSegments({{u"Reel"_s, 1800}, {QString(), 1200}, {u"Cut"_s, 600}}, 3600);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&bar);
    QVERIFY(iface);
    // Three pieces have two dividers between them, and only the dividers are exposed as children.
    QCOMPARE(iface->childCount(), 2);
    QCOMPARE(iface->child(0)->text(QAccessible::Name), u"Divider between Reel and Segment 2"_s);
    QCOMPARE(iface->child(1)->text(QAccessible::Name), u"Divider between Segment 2 and Cut"_s);
    QCOMPARE(iface->child(1)->role(), QAccessible::Grip);
}

void TestSplitSessionSheet::headerCounterAndButton()
{
    // The existing session comes without a location, which leads to the wording "in the Sessions
    // column" further down.
    SheetFixture f(3600, {{u"Teaser"_s, std::nullopt}});
    QCOMPARE(f.sheet.size(), SplitSessionSheet::kSize);
    QCOMPARE(f.sheet.subtitle(), u"Reel  \u00B7  1h 00m total"_s);
    QCOMPARE(f.row(0)->nameField()->text(), u"Reel"_s);
    QCOMPARE(f.row(1)->warningText(), u"Name required."_s);
    // The first piece already carries the source's name, so the empty second name alone keeps the
    // button off.
    QVERIFY(!f.sheet.actionButton()->isEnabled());
    // With two pieces, removing one would leave nothing to split, so the button is off and its
    // tooltip gives the reason.
    QVERIFY(!f.row(0)->removeButton()->isEnabled());
    QCOMPARE(f.row(0)->removeButton()->toolTip(), u"Need at least 2 segments"_s);

    f.sheet.addButton()->click();
    QCOMPARE(f.sheet.actionButton()->text(), u"Split into 3 sessions"_s);
    QCOMPARE(f.sheet.counterText(), u"3 of 6 segments"_s);
    QVERIFY(f.row(2)->removeButton()->isEnabled());
    for (int i = 1; i < 3; ++i)
        retype(f.row(i)->nameField(), i == 1 ? u"Teaser"_s : u"Cut"_s);
    QCOMPARE(f.row(1)->warningText(), u"\"Teaser\" already exists in the Sessions column."_s);
    QVERIFY(!f.sheet.actionButton()->isEnabled());
    retype(f.row(1)->nameField(), u"Intro"_s);
    QVERIFY(f.row(1)->warningText().isEmpty());
    // The first piece is still called "Reel" here: the source's own name is allowed, unlike that
    // of another session.
    QVERIFY(f.sheet.actionButton()->isEnabled());

    // Ends because the add button turns off at six pieces; the hour leaves enough time for all of
    // them.
    while (f.sheet.addButton()->isEnabled())
        f.sheet.addButton()->click();
    QCOMPARE(f.sheet.counterText(), u"6 of 6 segments"_s);
}

void TestSplitSessionSheet::minutesFieldsFollowTheModel()
{
    SheetFixture f(1800);
    f.sheet.model().addSegment();
    f.sheet.model().setLengths({600, 900, 300});
    QCOMPARE(f.row(1)->minutesField()->text(), u"15"_s);

    retype(f.row(1)->minutesField(), u"20"_s);
    // Typing "2" first asks for 120 s, a shrink, which does nothing. "20" asks for 1200 s, 300
    // more than the piece has: the piece after it gives 240 s down to its 60 s minimum, and the
    // piece before it gives the other 60 s.
    QCOMPARE(f.lengths(), (Lengths{540, 1200, 60}));
    QCOMPARE(f.row(0)->minutesField()->text(), u"9"_s);
    QCOMPARE(f.row(1)->minutesField()->text(), u"20"_s);

    // Asking for more than the neighbours can give shows what was reached.
    f.sheet.model().setLengths({600, 900, 300});
    f.row(1)->minutesField()->setText(u"60"_s);
    // 3600 s is asked for, but the neighbours can spare only 540 + 240 s. The piece ends at 900 +
    // 780 = 1680 s, and the field is rewritten to 28.
    QCOMPARE(f.lengths(), (Lengths{60, 1680, 60}));
    QCOMPARE(f.row(1)->minutesField()->text(), u"28"_s);

    // A shrink changes nothing and leaves the typed text.
    f.sheet.model().setLengths({600, 900, 300});
    f.row(1)->minutesField()->setText(u"5"_s);
    QCOMPARE(f.lengths(), (Lengths{600, 900, 300}));
    QCOMPARE(f.row(1)->minutesField()->text(), u"5"_s);
    QCOMPARE(f.row(1)->durationText(), u"0h 15m"_s);

    // Text that is not made of digits alone asks for nothing and stays as typed, so a user can
    // correct it in place.
    for (const QString &ignored : {u"abc"_s, u"12a"_s, u" 12"_s, u"-3"_s}) {
        f.row(2)->minutesField()->setText(ignored);
        QCOMPARE(f.lengths(), (Lengths{600, 900, 300}));
        QCOMPARE(f.row(2)->minutesField()->text(), ignored);
    }
    // "0" asks for one minute.
    f.sheet.model().setLengths({600, 1080, 120});
    f.row(2)->minutesField()->setText(u"0"_s);
    QCOMPARE(f.lengths(), (Lengths{600, 1080, 120}));
    f.row(0)->minutesField()->setText(u"0"_s);
    QCOMPARE(f.lengths(), (Lengths{600, 1080, 120}));

    // Drags reach the fields too.
    f.sheet.model().setLengths({1200, 480, 120});
    QCOMPARE(f.row(0)->minutesField()->text(), u"20"_s);
    QCOMPARE(f.row(1)->minutesField()->text(), u"8"_s);
}

void TestSplitSessionSheet::typingMinutesKeystrokeByKeystroke()
{
    SheetFixture f(1800);
    f.sheet.model().addSegment();
    f.sheet.model().setLengths({600, 900, 300});
    f.row(1)->minutesField()->setFocus();
    // Puts the cursor behind "15" and drops any selection, so that the next key adds to the text
    // instead of replacing it.
    f.row(1)->minutesField()->end(false);
    QTest::keyClick(f.row(1)->minutesField(), Qt::Key_0); // "150"
    QCOMPARE(f.lengths(), (Lengths{60, 1680, 60}));
    QCOMPARE(f.row(1)->minutesField()->text(), u"28"_s);

    f.sheet.model().setLengths({600, 900, 300});
    // "1" is a shrink and "15" is the length already held, so both must leave the field alone.
    // Rewriting it to "15" after the first key would make the following keys build a different
    // number. Only "150" changes the lengths and is cut back to 28.
    retype(f.row(1)->minutesField(), u"150"_s); // "1", "15", "150" in turn
    QCOMPARE(f.lengths(), (Lengths{60, 1680, 60}));
    QCOMPARE(f.row(1)->minutesField()->text(), u"28"_s);
}

void TestSplitSessionSheet::removeShowsThePieceNowAtEachRow()
{
    SheetFixture f(1800);
    f.sheet.model().addSegment();
    f.sheet.model().setLengths({600, 900, 300});
    retype(f.row(1)->nameField(), u"Middle"_s);
    retype(f.row(2)->nameField(), u"Last"_s);
    f.row(0)->removeButton()->click();
    // Handles events still queued by the removal before the rows are counted.
    QCoreApplication::processEvents();
    QCOMPARE(f.sheet.rows().size(), 2);
    QCOMPARE(f.row(0)->nameField()->text(), u"Middle"_s);
    // The removed piece's 600 s go to the piece after it: 600 + 900 = 1500 s, 25 minutes. The
    // total of 1800 s is kept.
    QCOMPARE(f.row(0)->minutesField()->text(), u"25"_s);
    QCOMPARE(f.row(1)->nameField()->text(), u"Last"_s);
    QCOMPARE(f.row(1)->minutesField()->text(), u"5"_s);
    QVERIFY(!f.row(0)->removeButton()->isEnabled());
}

void TestSplitSessionSheet::splitReplacesTheSourceRows()
{
    SheetFixture f(3600);
    f.env.writeDataFile(kLog, kLogFixture);
    f.sheet.model().setLengths({1200, 2400});
    retype(f.row(0)->nameField(), u"Reel A"_s);
    // The blanks around the name are typed on purpose; the written row must hold the trimmed "Reel
    // B".
    retype(f.row(1)->nameField(), u" Reel B "_s);
    QVERIFY(f.sheet.actionButton()->isEnabled());
    // Return pressed in a name field starts the split just like the button.
    QTest::keyClick(f.row(1)->nameField(), Qt::Key_Return);

    QCOMPARE(f.split, 1);
    QVERIFY(f.visibleAtCallback);
    QVERIFY(!f.sheet.isVisible());
    const QJsonObject top = QJsonDocument::fromJson(f.env.readDataFile(kLog)).object();
    const QJsonArray rows = top.value("sessions"_L1).toArray();
    // Five rows lose the four of Reel and gain two. The Teaser row moves up to index 0, and the
    // pieces follow it in their order.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).toObject().value("note"_L1), QJsonValue(u"keep"_s));
    // The whole object is compared, so the new row has just these six keys and "billed" is not
    // carried over. Both pieces take the latest date of the old rows, and their starts lie one
    // second apart, which keeps them distinct and in order.
    QCOMPARE(rows.at(1).toObject(), (QJsonObject{{"project", "Reel A"}, {"date", "2024-03-09"}, {"app", "Split"},
                                                 {"duration", 1200}, {"started", 1710000000.0}, {"manual", true}}));
    QCOMPARE(rows.at(2).toObject(), (QJsonObject{{"project", "Reel B"}, {"date", "2024-03-09"}, {"app", "Split"},
                                                 {"duration", 2400}, {"started", 1710000001.0}, {"manual", true}}));
    QCOMPARE(top.value("completed_projects"_L1).toArray().size(), 1);
}

void TestSplitSessionSheet::refusedSplitKeepsTheSegments()
{
    SheetFixture f(3600);
    f.env.writeDataFile(kLog, kLogFixture);
    f.sheet.model().setLengths({1200, 2400});
    // The first piece keeps the name "Reel"; naming the second is enough for the button to turn
    // on.
    retype(f.row(1)->nameField(), u"Reel B"_s);
    // The tracker renames the session's rows before the user splits.
    QByteArray renamed = kLogFixture;
    renamed.replace("\"Reel\"", "\"Reel v2\"");
    FakeTracker(f.env.dataDir()).writeRaw(kLog, renamed);
    f.sheet.actionButton()->click();
    QCOMPARE(f.sheet.failure(), u"Couldn't split, the original session may have already changed. Try again?"_s);
    QCOMPARE(f.split, 0);
    QVERIFY(f.sheet.isVisible());
    // Lengths and names stay as they were entered, so a retry needs no retyping.
    QCOMPARE(f.lengths(), (Lengths{1200, 2400}));
    QCOMPARE(f.row(1)->nameField()->text(), u"Reel B"_s);
    QCOMPARE(f.env.readDataFile(kLog), renamed);
}

// The sheet opened on Reel's four rows (1h 00m); the tracker then adds 10 minutes to it.
void TestSplitSessionSheet::timeTrackedMeanwhileIsNeverSplitAway()
{
    SheetFixture f(3600);
    f.env.writeDataFile(kLog, kLogFixture);
    f.sheet.model().setLengths({1200, 2400});
    retype(f.row(1)->nameField(), u"Reel B"_s);
    const QJsonObject tracked{{"project", "Reel"}, {"app", "DaVinci Resolve"}, {"duration", 600}};
    // The new row has neither a date nor a start; its project and duration are enough to raise
    // Reel's total.
    QVERIFY(FakeTracker(f.env.dataDir()).appendRow(tracked));
    const QByteArray before = f.env.readDataFile(kLog);
    f.sheet.actionButton()->click();
    // 3600 + 600 = 4200 s, 1h 10m. The pieces divide only 3600 s, so replacing the rows would lose
    // the 600 s added since the sheet opened.
    QCOMPARE(f.sheet.failure(), u"The session changed while this sheet was open and is now 1h 10m. Nothing was split; "
                                "open Split again to divide the new total."_s);
    QCOMPARE(f.split, 0);
    QVERIFY(f.sheet.isVisible());
    QCOMPARE(f.env.readDataFile(kLog), before);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the sheet (fixed size) with four named
// pieces, one warning and a failure, light and dark.
void TestSplitSessionSheet::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    Screenshots::inBothAppearances([&](const QString &scheme) {
        SheetFixture f(9000, {{u"Teaser"_s, u"in project Acme Promo"_s}});
        Screenshots::save(&f.sheet, u"split-session-opened"_s, scheme);
        f.sheet.model().addSegment();
        f.sheet.model().addSegment();
        const QStringList names{u"Brand film grade"_s, u"Teaser"_s, u"Social cutdowns"_s};
        // The names go to rows 1 to 3, since the first piece keeps the source's name. "Teaser"
        // matches the existing session and brings up the warning.
        for (int i = 0; i < names.size(); ++i)
            retype(f.row(i + 1)->nameField(), names.at(i));
        Screenshots::save(&f.sheet, u"split-session"_s, scheme);
        // The clashing name has to go first, because the button stays off while a name is refused
        // and a click on it would do nothing.
        retype(f.row(2)->nameField(), u"Teaser cut"_s);
        f.sheet.actionButton()->click(); // no log: the failure shows
        Screenshots::save(&f.sheet, u"split-session-failed"_s, scheme);
    });
}

QTEST_MAIN(TestSplitSessionSheet)
#include "tst_split_session_sheet.moc"
