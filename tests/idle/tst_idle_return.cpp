/*
 * Checks the prompt that asks what to do with idle time, from the wording on its buttons down to
 * the signal file an answer leaves behind. The view is tested alone first, then through the
 * controller, which opens it, keeps hold of it until it's answered and in the end follows a status
 * reader fed with tracker heartbeats. The proof of an answer is the listing of the signal folder,
 * so tests that read it set up a TestEnvironment before they build a controller or call the
 * manager.
 */
#include "idle/IdleReturnManager.h"
#include "idle/IdleReturnPromptView.h"
#include "idle/IdleReturnWindowController.h"
#include "style/AppAppearance.h"
#include "support-ui/Screenshots.h"
#include "support/TestAppearance.h"
#include "support/FakeClock.h"
#include "support/FakeTracker.h"
#include "support/FakeTrackerNotifier.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreStatusReader.h"
#include "data/SignalFiles.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Sorted by name, not by time: idle_discard comes before idle_include whichever was written first,
// so expected lists have to be in that order.
QStringList signalsSent()
{
    return QDir(SignalFiles::folder()).entryList(QDir::Files, QDir::Name);
}

void clearSignals()
{
    // The names are listed once before the loop starts, so deleting files doesn't disturb the
    // walk.
    for (const QString &name : signalsSent())
        QFile::remove(SignalFiles::folder() + '/' + name);
}

// Nested children are searched too, and the texts keep the order in which findChildren() meets the
// labels. projectLabel() relies on that order.
QStringList labelTexts(const QWidget *view)
{
    QStringList texts;
    for (const QLabel *label : view->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

enum class Answer { Escape, Return, Enter, DiscardButton, IncludeButton, CloseWindow };

// The view must still exist when this is called, but it may already have been answered:
// everyAnswerWritesExactlyOneSignal() calls it again on purpose.
void give(IdleReturnPromptView *view, Answer answer)
{
    switch (answer) {
    case Answer::Escape: QTest::keyClick(view, Qt::Key_Escape); break;
    case Answer::Return: QTest::keyClick(view, Qt::Key_Return); break;
    case Answer::Enter: QTest::keyClick(view, Qt::Key_Enter); break;
    case Answer::DiscardButton: view->discardButton()->click(); break;
    case Answer::IncludeButton: view->includeButton()->click(); break;
    case Answer::CloseWindow: view->close(); break;
    }
}

} // namespace

// Lets QTest keep an Answer in a data column. It has to stand at global scope, outside the unnamed
// namespace, and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Answer)

class TestIdleReturn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void minutes_data();
    void minutes();
    void projectLabel_data();
    void projectLabel();
    void managerWritesOneSignalEach();
    void presentOpensOneFloatingPrompt();
    void secondPresentChangesNothing();
    void everyAnswerWritesExactlyOneSignal_data();
    void everyAnswerWritesExactlyOneSignal();
    void afterAnAnswerTheNextPresentOpensANewPrompt();
    void statusReaderOpensThePromptOnce();
    void screenshots();
};

// Minutes are rounded down, but never below one: 119 s gives 1, 179 s gives 2 and 3700 s gives 61,
// while 0 s and 45 s still read "1 minute".
void TestIdleReturn::minutes_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0 << "1 minute";
    QTest::newRow("45") << 45 << "1 minute";
    QTest::newRow("60") << 60 << "1 minute";
    QTest::newRow("119") << 119 << "1 minute";
    QTest::newRow("120") << 120 << "2 minutes";
    QTest::newRow("179") << 179 << "2 minutes";
    QTest::newRow("3700") << 3700 << "61 minutes";
}

void TestIdleReturn::minutes()
{
    QFETCH(int, seconds);
    QFETCH(QString, label);
    // No answer is given here, so the two callbacks at the end stay empty.
    IdleReturnPromptView view(seconds, std::nullopt, {}, {});
    QVERIFY(labelTexts(&view).contains("You were idle for " + label + "."));
    QCOMPARE(view.includeButton()->text(), "Include " + label);
    QCOMPARE(view.discardButton()->text(), QStringLiteral("Discard"));
}

void TestIdleReturn::projectLabel_data()
{
    QTest::addColumn<std::optional<QString>>("project");
    QTest::addColumn<QString>("shown");
    // An absent name, an empty one and the literal "Unknown" all fall back to "Hourloom"; other
    // names are shown as they are.
    QTest::newRow("absent") << std::optional<QString>() << "Hourloom";
    QTest::newRow("empty") << std::optional<QString>(QString("")) << "Hourloom";
    QTest::newRow("Unknown") << std::optional<QString>("Unknown") << "Hourloom";
    QTest::newRow("name") << std::optional<QString>("Brand film") << "Brand film";
    QTest::newRow("markup") << std::optional<QString>("<b>Reel</b>") << "<b>Reel</b>";
}

void TestIdleReturn::projectLabel()
{
    QFETCH(std::optional<QString>, project);
    QFETCH(QString, shown);
    IdleReturnPromptView view(300, project, {}, {});
    const QStringList texts = labelTexts(&view);
    // The project is found by position, as the label right after the heading. A label inserted
    // between the two would break this check.
    QCOMPARE(texts.at(texts.indexOf("Welcome back") + 1), shown);
    // text() returns the raw string even if a label renders it as rich text, so the comparison
    // above can't tell whether "<b>Reel</b>" appears literally. The format can.
    for (const QLabel *label : view.findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestIdleReturn::managerWritesOneSignalEach()
{
    TestEnvironment env;
    IdleReturnManager::includeIdleTime();
    QCOMPARE(signalsSent(), QStringList{"idle_include"});
    IdleReturnManager::discardIdleTime();
    // The second call leaves the first signal in place, so both names are listed.
    QCOMPARE(signalsSent(), (QStringList{"idle_discard", "idle_include"}));
    // The file's name is the whole message and its content is empty. size() also gives 0 for a
    // missing file, which is why the listing is compared first.
    QCOMPARE(QFileInfo(SignalFiles::folder() + "/idle_discard").size(), 0);
}

void TestIdleReturn::presentOpensOneFloatingPrompt()
{
    TestEnvironment env;
    // Declared after the environment and so destroyed before it; the controller never outlives the
    // folder it works in.
    IdleReturnWindowController controller;
    controller.present(300, QStringLiteral("Brand film"));
    IdleReturnPromptView *view = controller.window();
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible()); // shown one turn later
    QVERIFY(view->isWindow());
    QVERIFY(view->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(view->width(), 460);
    QVERIFY(view->height() >= 200);
    // Opening the prompt is not an answer, so nothing may be written yet.
    QVERIFY(signalsSent().isEmpty());
}

void TestIdleReturn::secondPresentChangesNothing()
{
    TestEnvironment env;
    IdleReturnWindowController controller;
    controller.present(45, QStringLiteral("Brand film"));
    IdleReturnPromptView *first = controller.window();
    // While a prompt is open a further request is dropped whole: the view, its 45 seconds and its
    // project all stay those of the first call.
    controller.present(900, QStringLiteral("Other"));
    QCOMPARE(controller.window(), first);
    QCOMPARE(first->seconds(), 45);
    QCOMPARE(first->project(), std::optional<QString>("Brand film"));
    QCOMPARE(first->includeButton()->text(), QStringLiteral("Include 1 minute"));
}

void TestIdleReturn::everyAnswerWritesExactlyOneSignal_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("signal");
    // Only Return, Enter and the Include button keep the time. Leaving the prompt in another way,
    // closing the window included, discards it.
    QTest::newRow("Escape") << Answer::Escape << "idle_discard";
    QTest::newRow("Return") << Answer::Return << "idle_include";
    QTest::newRow("Enter") << Answer::Enter << "idle_include";
    QTest::newRow("Discard button") << Answer::DiscardButton << "idle_discard";
    QTest::newRow("Include button") << Answer::IncludeButton << "idle_include";
    QTest::newRow("closing the window") << Answer::CloseWindow << "idle_discard";
}

void TestIdleReturn::everyAnswerWritesExactlyOneSignal()
{
    QFETCH(Answer, answer);
    QFETCH(QString, signal);
    TestEnvironment env;
    IdleReturnWindowController controller;
    controller.present(300, std::nullopt);
    // A QPointer turns null when the view is destroyed, so the last line can wait for that without
    // touching a dangling pointer.
    QPointer<IdleReturnPromptView> view = controller.window();
    QTRY_VERIFY(view->isVisible());

    give(view, answer);
    // These checks don't wait: by the time the answer has been handled, the signal is written, the
    // controller has let go of the view and the view is hidden.
    QCOMPARE(signalsSent(), QStringList{signal});
    QVERIFY(!controller.window());
    QVERIFY(!view->isVisible());

    // Whatever reaches the answered prompt before it is gone writes nothing more.
    clearSignals();
    for (Answer again : {Answer::Escape, Answer::Return, Answer::IncludeButton, Answer::CloseWindow})
        give(view, again);
    QVERIFY(signalsSent().isEmpty());
    // The view itself is deleted later, once the event loop runs.
    QTRY_VERIFY(view.isNull());
}

void TestIdleReturn::afterAnAnswerTheNextPresentOpensANewPrompt()
{
    TestEnvironment env;
    IdleReturnWindowController controller;
    controller.present(300, std::nullopt);
    QPointer<IdleReturnPromptView> first = controller.window();
    QTest::keyClick(first, Qt::Key_Escape);
    // The answered prompt may still be waiting for its deletion, which mustn't keep a new one from
    // opening.
    controller.present(120, std::nullopt);
    QVERIFY(controller.window());
    QVERIFY(controller.window() != first);
    QCOMPARE(controller.window()->includeButton()->text(), QStringLiteral("Include 2 minutes"));
}

void TestIdleReturn::statusReaderOpensThePromptOnce()
{
    TestEnvironment env;
    constexpr qint64 kNowMs = 1700000000000;
    FakeClock clock(kNowMs);
    FakeTrackerNotifier notifier;
    FakeTracker tracker(env.dataDir());
    CoreStatusReader reader;
    IdleReturnWindowController controller;
    controller.follow(reader);
    controller.follow(reader); // following twice still opens one prompt per request

    // The clock counts milliseconds and the heartbeat takes seconds, hence the division; both name
    // the same moment. With 0 idle seconds no prompt opens, with 119 below one does.
    QVERIFY(tracker.heartbeat(kNowMs / 1000.0, "Final Cut Pro", "Brand film", 0));
    reader.refresh();
    QVERIFY(!controller.window());
    QVERIFY(tracker.heartbeat(kNowMs / 1000.0, "Final Cut Pro", "Brand film", 119));
    reader.refresh();
    QVERIFY(controller.window());
    QCOMPARE(controller.window()->seconds(), 119);
    QVERIFY(labelTexts(controller.window()).contains("Brand film"));

    // The tracker stops holding idle time: the prompt stays until answered.
    QVERIFY(tracker.heartbeat(kNowMs / 1000.0, "Final Cut Pro", "Brand film", 0));
    reader.refresh();
    QVERIFY(controller.window());
    QTest::keyClick(controller.window(), Qt::Key_Return);
    QCOMPARE(signalsSent(), QStringList{"idle_include"});
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the prompt in light and dark.
void TestIdleReturn::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    Screenshots::inBothAppearances([](const QString &scheme) {
        IdleReturnPromptView view(2700, QStringLiteral("Brand film <b>v3</b>"), [] {}, [] {});
        // The view is never shown here, so it gets its size by hand: the fixed width and the
        // height its content asks for.
        view.resize(IdleReturnPromptView::kWidth, view.sizeHint().height());
        Screenshots::save(&view, QStringLiteral("idle-return"), scheme);
    });
}

QTEST_MAIN(TestIdleReturn)
#include "tst_idle_return.moc"
