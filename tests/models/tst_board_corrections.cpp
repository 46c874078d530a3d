/*
 * Checks how session names travel as a drag payload and how board edits reach the corrections
 * file, its toast and the board snapshot. MultiSession turns names into plain text and a keyed
 * JSON form, and reads either back. The edit tests write a small data folder, build a
 * ProjectsBoard, refresh it and then call its edits model, comparing the file on disk with what
 * the board shows. The refresh has to follow the writing of the folder, because the edits are
 * checked against the sessions and projects it loaded. Later tests break the file or make its
 * saving fail, and expect content, toast and Undo to survive.
 */
#include "engine/ProjectAssignment.h"
#include "models/MultiSession.h"
#include "models/ProjectsBoard.h"
#include "support/BoardFixture.h"
#include "support/ManualOneShotTimer.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace BoardFixture;

// The drag payload and every path by which the board edits the corrections file.
class TestBoardCorrections : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void exportPayload_data();
    void exportPayload();
    void importPayload_data();
    void importPayload();
    void payloadTypes();

    void emptyAssignDoesNothing();
    void toastText_data();
    void toastText();
    void firstAssignmentCreatesFileAndUndoEmptiesIt();
    void newerToastRestartsItsWait();
    void inboxDropPinsWithoutToast();
    void resetAndUnassignLeaveToastAlone();
    void unusableFileIsNeverWritten();
    void failedSaveShowsRetry();
    void outsideTextDrop();

private:
    void writeBoardFolder();
    // Each test's board is a local of that test, so it is gone before cleanup removes the
    // environment it works in.
    std::unique_ptr<TestEnvironment> m_env;
};

void TestBoardCorrections::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestBoardCorrections::cleanup()
{
    m_env.reset();
}

void TestBoardCorrections::writeBoardFolder()
{
    // Lengths are in seconds and picked for rounding: 59 shows as 0h 00m, 3600 as 1h 00m and 125
    // as 0h 02m. The names are capitalized while the corrections file keys them in lower case, so
    // "Intro" is stored as "intro".
    writeLog(*m_env, {row(u"Intro"_s, u"2024-03-03"_s, {}, 59), row(u"Grade"_s, u"2024-03-02"_s, {}, 3600),
                      row(u"Mix"_s, u"2024-03-01"_s, {}, 125)});
    // The second project has an empty name, to bring out the "Untitled project" wording.
    writeProjects(*m_env, {project(u"RC"_s, u"Rough cut"_s), project(u"NN"_s, u""_s)});
}

void TestBoardCorrections::exportPayload_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    QTest::newRow("three") << QStringList{u"A"_s, u"B"_s, u"C"_s} << u"A\nB\nC"_s;
    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("one") << QStringList{u" A "_s} << u" A "_s;
}

void TestBoardCorrections::exportPayload()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QCOMPARE(MultiSession::exportText(names), text);
    // The keyed form must give back exactly the same list, including an empty one and names with
    // blanks at the ends.
    QCOMPARE(MultiSession::fromKeyed(MultiSession::toKeyed(names)), names);
}

void TestBoardCorrections::importPayload_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("blank lines") << u"\n\nA\n"_s << QStringList{u"A"_s};
    QTest::newRow("blanks kept") << u" A "_s << QStringList{u" A "_s};
    // Only a line feed standing alone separates names; one that follows a carriage return stays
    // part of the name.
    QTest::newRow("CRLF is no break") << u"A\r\nB"_s << QStringList{u"A\r\nB"_s};
    QTest::newRow("two") << u"A\nB"_s << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestBoardCorrections::importPayload()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(MultiSession::importText(text), names);
}

void TestBoardCorrections::payloadTypes()
{
    // The caller owns the returned object, hence the smart pointer.
    std::unique_ptr<QMimeData> data(MultiSession::mimeData({u"A"_s, u"B"_s}));
    QCOMPARE(data->text(), u"A\nB"_s);
    // Compared byte for byte, so key name, order and compact spacing are all part of the format.
    QCOMPARE(data->data(MultiSession::mimeType), QByteArray(R"({"names":["A","B"]})"));
    const auto ours = MultiSession::read(data.get());
    QVERIFY(ours && ours->fromBoard);
    QCOMPARE(ours->names, (QStringList{u"A"_s, u"B"_s}));

    // A name holding line breaks crosses the board as one name; outside it reads as lines.
    const QStringList odd{u"Reel\nfinal"_s, u"Cut\r\n2"_s, u" "_s};
    data.reset(MultiSession::mimeData(odd));
    QCOMPARE(MultiSession::read(data.get())->names, odd);
    // Three names become four in plain text: "Reel\nfinal" splits in two, while the CRLF name and
    // the single blank come through whole. This loss is why the keyed form is carried beside the
    // text.
    QCOMPARE(MultiSession::importText(data->text()), (QStringList{u"Reel"_s, u"final"_s, u"Cut\r\n2"_s, u" "_s}));

    // Our type broken on the way: the plain text beside it still counts, as outside text.
    QMimeData broken;
    broken.setData(MultiSession::mimeType, "A\nB");
    broken.setText(u"A\nB"_s);
    QCOMPARE(MultiSession::read(&broken)->names, (QStringList{u"A"_s, u"B"_s}));
    QVERIFY(!MultiSession::read(&broken)->fromBoard);
    // One entry that is not a string spoils the whole list instead of being skipped, and with no
    // plain text beside it there is nothing left to read.
    QMimeData wrongShape;
    wrongShape.setData(MultiSession::mimeType, R"({"names":["A",1]})");
    QVERIFY(!MultiSession::read(&wrongShape));

    QMimeData outside;
    outside.setText(u"x\ny"_s);
    QVERIFY(!MultiSession::read(&outside)->fromBoard);
    QVERIFY(!MultiSession::read(nullptr));
    // A missing "names" key gives no result at all, which differs from a valid payload that holds
    // an empty list.
    QCOMPARE(MultiSession::fromKeyed({{u"name"_s, QJsonArray{}}}), std::nullopt);
}

void TestBoardCorrections::emptyAssignDoesNothing()
{
    writeBoardFolder();
    ProjectsBoard board;
    board.data().refresh();
    QSignalSpy changed(&board.data(), &BoardSnapshotModel::changed);
    QSignalSpy toasts(&board.edits(), &BoardEditsModel::toastChanged);
    board.edits().assign({}, u"RC"_s);
    QVERIFY(!QFile::exists(m_env->dataFile(u"v2_session_assignments.json"_s)));
    QCOMPARE(toasts.size(), 0);
    // False tells the caller that the drop was not taken. The corrections file must not appear
    // just because an empty drop landed on a card or on the inbox.
    QVERIFY(!board.edits().dropOnCard({}, u"RC"_s));
    QVERIFY(!board.edits().dropOnInbox({}));
    QVERIFY(!QFile::exists(m_env->dataFile(u"v2_session_assignments.json"_s)));
}

void TestBoardCorrections::toastText_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("projectId");
    QTest::addColumn<QString>("text");
    // Minutes are cut off, not rounded, so 59 seconds add nothing visible.
    QTest::newRow("59 s") << QStringList{u"Intro"_s} << u"RC"_s << u"1 session \u00B7 0h 00m added to Rough cut"_s;
    // The count follows the list, so a repeated name makes 2 sessions, but its time is added once:
    // 3600 seconds give 1h 00m, not 2h.
    QTest::newRow("same name twice") << QStringList{u"Grade"_s, u"Grade"_s} << u"RC"_s
                                     << u"2 sessions \u00B7 1h 00m added to Rough cut"_s;
    // 125 + 3600 = 3725 seconds, which is 1h 02m with 5 seconds dropped.
    QTest::newRow("empty project name") << QStringList{u"Mix"_s, u"Grade"_s} << u"NN"_s
                                        << u"2 sessions \u00B7 1h 02m added to Untitled project"_s;
    // A name without a logged session still counts as one of the 2 but adds no time, leaving the
    // 125 seconds of Mix. An unknown project id is worded like a project with an empty name.
    QTest::newRow("unknown id") << QStringList{u"Mix"_s, u"Nobody"_s} << u"??"_s
                                << u"2 sessions \u00B7 0h 02m added to Untitled project"_s;
}

void TestBoardCorrections::toastText()
{
    QFETCH(QStringList, names);
    QFETCH(QString, projectId);
    QFETCH(QString, text);
    writeBoardFolder();
    ProjectsBoard board;
    board.data().refresh();
    board.edits().assign(names, projectId);
    QCOMPARE(board.edits().toast()->text, text);
    QVERIFY(board.edits().toast()->undoable);
    // Every name gets its correction, even the one with no session and even under the unknown id,
    // so assign itself filters nothing.
    for (const QString &name : names)
        QCOMPARE(corrections(*m_env).value(ProjectAssignment::matchKey(name)).toString(), projectId);
    // 360000 seconds are 100 hours; hours keep counting and never turn into days.
    QCOMPARE(BoardRules::toastText(1, 360000, u"X"_s), u"1 session \u00B7 100h 00m added to X"_s);
}

void TestBoardCorrections::firstAssignmentCreatesFileAndUndoEmptiesIt()
{
    writeBoardFolder();
    ProjectsBoard board;
    board.data().refresh();
    board.selection().handleInboxTap(u"Intro"_s, Qt::NoModifier);
    // The Control tap adds Mix to the selection that already holds Intro, so the test can tell
    // removing the assigned name from clearing everything.
    board.selection().handleInboxTap(u"Mix"_s, Qt::ControlModifier);
    board.edits().assign({u"Intro"_s}, u"RC"_s);
    QCOMPARE(corrections(*m_env), (QJsonObject{{u"intro"_s, u"RC"_s}}));
    QCOMPARE(board.selection().selection().names, QSet<QString>{u"Mix"_s});
    // The snapshot already shows the assignment although the test called no second refresh, so the
    // edit updates the board itself.
    QCOMPARE(board.data().snapshot().sessionsByProject.value(u"RC"_s).size(), 1);

    board.edits().undo();
    QCOMPARE(board.edits().toast(), std::nullopt);
    // Undo puts back the earlier content, not the earlier absence: the file created by the
    // assignment stays, holding an empty object.
    QVERIFY(QFile::exists(m_env->dataFile(u"v2_session_assignments.json"_s)));
    QCOMPARE(corrections(*m_env), QJsonObject());
    QVERIFY(board.data().snapshot().sessionsByProject.isEmpty());
    QCOMPARE(board.selection().selection().names, QSet<QString>{u"Mix"_s}); // Undo leaves the selection alone
}

void TestBoardCorrections::newerToastRestartsItsWait()
{
    writeBoardFolder();
    ProjectsBoard board;
    // The edits model takes ownership in the next line; this raw pointer only watches the timer
    // and is valid while the board keeps it. The timer has to be in place before the first
    // assignment to see its start.
    auto *wait = new ManualOneShotTimer;
    board.edits().setToastTimer(std::unique_ptr<OneShotTimer>(wait));
    board.data().refresh();
    board.edits().assign({u"Intro"_s}, u"RC"_s);
    const QUuid first = board.edits().toast()->id;
    QCOMPARE(wait->starts, 1);
    QCOMPARE(wait->lastMs, BoardEditsModel::kToastLifetimeMs);
    board.edits().assign({u"Mix"_s}, u"RC"_s);
    QVERIFY(board.edits().toast()->id != first);
    QCOMPARE(wait->starts, 2); // a full wait of its own; the first toast's wait is gone with it
    QCOMPARE(board.edits().toast()->text, u"1 session \u00B7 0h 02m added to Rough cut"_s);

    board.edits().resetToAutomatic(u"Grade"_s); // changes made meanwhile go back with Undo
    board.edits().undo();
    // Undo returns to the content from before the assignment of Mix. The assignment of Intro came
    // earlier and stays, since its own Undo was replaced along with its toast.
    QCOMPARE(corrections(*m_env), (QJsonObject{{u"intro"_s, u"RC"_s}}));
    QVERIFY(!board.edits().toast());
    // A wait left running after Undo could later strike a newer toast.
    QVERIFY(!wait->waiting());

    board.edits().assign({u"Grade"_s}, u"RC"_s);
    QVERIFY(wait->waiting());
    QSignalSpy toastChanges(&board.edits(), &BoardEditsModel::toastChanged);
    // Plays the end of the wait by hand, so the test needs no real time.
    wait->elapse();
    QVERIFY(!board.edits().toast());
    QCOMPARE(toastChanges.size(), 1);
    QCOMPARE(corrections(*m_env).value(u"grade"_s).toString(), u"RC"_s); // expiry undoes nothing
}

void TestBoardCorrections::inboxDropPinsWithoutToast()
{
    writeBoardFolder();
    // Intro begins with a project, the other two without any correction, so the drop has to both
    // overwrite an entry and create new ones.
    writeCorrections(*m_env, {{u"intro"_s, u"RC"_s}});
    ProjectsBoard board;
    board.data().refresh();
    board.selection().handleInboxTap(u"Mix"_s, Qt::NoModifier);
    QSignalSpy toasts(&board.edits(), &BoardEditsModel::toastChanged);
    QVERIFY(board.edits().dropOnInbox({u"Intro"_s, u"Grade"_s, u"Mix"_s}));
    const QJsonObject pins = corrections(*m_env);
    // Dropping on the inbox stores a marker instead of removing the key. Without an entry the
    // session would be back under automatic assignment, which might place it in a project again.
    for (const QString &key : {u"intro"_s, u"grade"_s, u"mix"_s})
        QCOMPARE(pins.value(key).toString(), ProjectAssignment::unassignedMarker);
    QCOMPARE(toasts.size(), 0);
    // Mix was among the dropped names and still stays selected, unlike a name given to a project
    // with assign.
    QCOMPARE(board.selection().selection().names, QSet<QString>{u"Mix"_s});
    QCOMPARE(board.data().snapshot().unassignedAll.size(), 3);
}

void TestBoardCorrections::resetAndUnassignLeaveToastAlone()
{
    writeBoardFolder();
    writeCorrections(*m_env, {{u"mix"_s, u"NN"_s}});
    ProjectsBoard board;
    board.data().refresh();
    board.edits().assign({u"Intro"_s}, u"RC"_s);
    // A copy, so the comparison at the end is with the toast as it was now, its id included, and
    // would notice even a replacement with the same text.
    const AssignToast toast = *board.edits().toast();
    const QByteArray before = m_env->readDataFile(u"v2_session_assignments.json"_s);
    board.edits().resetToAutomatic(u"Grade"_s); // no correction: same content
    QCOMPARE(m_env->readDataFile(u"v2_session_assignments.json"_s), before);
    board.edits().moveToInbox(u"Intro"_s);
    QCOMPARE(corrections(*m_env).value(u"intro"_s).toString(), ProjectAssignment::unassignedMarker);
    // Resetting removes the key altogether, whereas moveToInbox above left the marker under its
    // key.
    board.edits().resetToAutomatic(u"Mix"_s);
    QVERIFY(!corrections(*m_env).contains(u"mix"_s));
    QCOMPARE(*board.edits().toast(), toast);
}

void TestBoardCorrections::unusableFileIsNeverWritten()
{
    writeBoardFolder();
    // Not valid JSON. Saving over it would destroy whatever the user had in the file, so each edit
    // below has to leave these bytes as they are.
    m_env->writeDataFile(u"v2_session_assignments.json"_s, "{oops");
    ProjectsBoard board;
    board.data().refresh();
    const ProjectsBoardSnapshot before = board.data().snapshot();
    const QString notice = u"Couldn't read your manual assignments; nothing was changed."_s;

    board.edits().assign({u"Intro"_s}, u"RC"_s);
    QCOMPARE(board.edits().toast()->text, notice);
    QVERIFY(!board.edits().toast()->undoable);
    QVERIFY(!board.edits().dropOnCard({u"Intro"_s}, u"RC"_s) || board.edits().toast()->text == notice);
    QVERIFY(!board.edits().dropOnInbox({u"Mix"_s}));
    board.edits().moveToInbox(u"Mix"_s);
    board.edits().resetToAutomatic(u"Mix"_s);
    // The toast on show is only a notice and offers no Undo, so this call must change neither the
    // file nor the toast.
    board.edits().undo();
    QCOMPARE(m_env->readDataFile(u"v2_session_assignments.json"_s), QByteArray("{oops"));
    QCOMPARE(board.data().snapshot(), before);
    QCOMPARE(board.edits().toast()->text, notice);

    // Broken while an assignment's toast is up: its Undo keeps the toast and the file.
    writeCorrections(*m_env, {});
    // The file is a valid empty object again, so this assignment succeeds and its toast can be
    // undone.
    board.edits().assign({u"Intro"_s}, u"RC"_s);
    m_env->writeDataFile(u"v2_session_assignments.json"_s, "{oops");
    board.edits().undo();
    QCOMPARE(m_env->readDataFile(u"v2_session_assignments.json"_s), QByteArray("{oops"));
    // The toast takes the text of the notice but keeps its Undo, which can still be used once the
    // file is readable.
    QVERIFY(board.edits().toast()->undoable);
    QCOMPARE(board.edits().toast()->text, notice);
}

void TestBoardCorrections::failedSaveShowsRetry()
{
    writeBoardFolder();
    ProjectsBoard board;
    board.data().refresh();
    {
        // The fault lasts as long as this object, so the block's closing brace lets writes through
        // again.
        WriteFault fault(u"v2_session_assignments"_s);
        board.edits().assign({u"Intro"_s}, u"RC"_s);
        QCOMPARE(board.edits().toast()->text, u"Couldn't save v2_session_assignments.json: the disk refused the write. Nothing was changed."_s);
        QVERIFY(!board.edits().toast()->undoable);
    }
    // The failed first save leaves nothing behind, not even an empty file.
    QVERIFY(!QFile::exists(m_env->dataFile(u"v2_session_assignments.json"_s)));

    board.edits().assign({u"Intro"_s}, u"RC"_s);
    QVERIFY(board.edits().toast()->text.contains(u"added to"_s));
    {
        WriteFault fault(u"v2_session_assignments"_s);
        board.edits().undo();
    }
    QVERIFY(board.edits().toast()->undoable); // kept, to try again
    QCOMPARE(board.edits().toast()->text, u"Couldn't save v2_session_assignments.json: the disk refused the write. Nothing was changed."_s);
    // The assignment is still on disk, so the failed Undo took back nothing.
    QCOMPARE(corrections(*m_env).value(u"intro"_s).toString(), u"RC"_s);
    // Works without a new assignment, because the failed attempt kept the content to go back to.
    board.edits().undo();
    QCOMPARE(board.edits().toast(), std::nullopt);
    QCOMPARE(corrections(*m_env), QJsonObject());
}

void TestBoardCorrections::outsideTextDrop()
{
    writeBoardFolder();
    ProjectsBoard board;
    board.data().refresh();
    // The last argument says the names did not come from the board. Any text can be dragged in
    // from outside, so names that match no session are ignored, and a drop with no match at all is
    // refused without creating the file.
    QVERIFY(!board.edits().dropOnCard({u"hello"_s, u"world"_s}, u"RC"_s, false));
    QVERIFY(!board.edits().dropOnInbox({u"hello"_s}, false));
    QVERIFY(!QFile::exists(m_env->dataFile(u"v2_session_assignments.json"_s)));
    // Only the known name is taken: "hello" gets no correction and the toast speaks of 1 session,
    // while a direct assign would have counted both.
    QVERIFY(board.edits().dropOnCard({u"hello"_s, u"Mix"_s}, u"RC"_s, false));
    QCOMPARE(corrections(*m_env), (QJsonObject{{u"mix"_s, u"RC"_s}}));
    QCOMPARE(board.edits().toast()->text, u"1 session \u00B7 0h 02m added to Rough cut"_s);
}

// The tests need an application object but no window, so they can run without a display.
QTEST_GUILESS_MAIN(TestBoardCorrections)
#include "tst_board_corrections.moc"
