/*
 * Drives a SheetPresenter with plain dialogs and checks visibility, return values, the callback
 * given with a sheet and the finished signal after accept, reject and dismiss. Each test has its
 * own parent window and a fresh presenter, so no sheet carries over.
 */
#include "kit/SheetPresenter.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// One top-level sheet at a time, children over it, and answers reported once.
class TestSheetPresenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneTopLevelSheetAtATime();
    void childClosesWithItsParent();
    void dismissClosesWithoutAnAnswer();
    void centredOnItsWindowOnceThatIsPlaced();
};

void TestSheetPresenter::oneTopLevelSheetAtATime()
{
    QWidget window;
    window.show();
    SheetPresenter sheets;
    QSignalSpy finished(&sheets, &SheetPresenter::finished);
    QStringList order;
    auto *first = new QDialog(&window);
    auto *second = new QDialog(&window);
    QVERIFY(sheets.present(first, [&] { order << "first answered"; }));
    QVERIFY(first->isVisible());
    // Refused and not queued: the dialog stays hidden after the first is answered too, until the
    // caller presents it again at the end of this test.
    QVERIFY(!sheets.present(second)); // waits its turn
    QVERIFY(!second->isVisible());
    QCOMPARE(sheets.current(), first);

    // Writes into the same list as the callback, which pins the order: the callback runs before
    // the signal.
    connect(&sheets, &SheetPresenter::finished, this, [&] { order << "finished"; });
    first->accept();
    QCOMPARE(order, (QStringList{"first answered", "finished"}));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!sheets.isPresenting());
    QVERIFY(sheets.present(second));
}

void TestSheetPresenter::childClosesWithItsParent()
{
    QWidget window;
    window.show();
    SheetPresenter sheets;
    auto *parentSheet = new QDialog(&window);
    // Created without a parent; presentChild() is what puts it under parentSheet.
    auto *child = new QDialog;
    int childAnswers = 0;
    QVERIFY(sheets.present(parentSheet));
    sheets.presentChild(parentSheet, child, [&] { ++childAnswers; });
    QCOMPARE(child->parentWidget(), parentSheet);
    QVERIFY(child->isVisible());
    QCOMPARE(sheets.current(), parentSheet); // a child is not a top-level sheet

    // Only the parent is rejected, yet the child must close with it and its callback run exactly
    // once.
    parentSheet->reject();
    QVERIFY(!child->isVisible());
    QCOMPARE(childAnswers, 1);
}

void TestSheetPresenter::dismissClosesWithoutAnAnswer()
{
    QWidget window;
    window.show();
    SheetPresenter sheets;
    QSignalSpy finished(&sheets, &SheetPresenter::finished);
    auto *sheet = new QDialog(&window);
    int answers = 0;
    sheets.present(sheet, [&] { ++answers; });
    // Hands back the sheet it closed, or null when there is none. Unlike accept() above, it runs
    // neither the callback nor the signal.
    QCOMPARE(sheets.dismiss(), sheet);
    QVERIFY(!sheet->isVisible());
    QCOMPARE(answers, 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(sheets.dismiss(), nullptr);
}

void TestSheetPresenter::centredOnItsWindowOnceThatIsPlaced()
{
    QWidget window;
    window.setGeometry(200, 150, 600, 400);
    window.winId(); // a window that exists but is not on screen yet, as at launch
    SheetPresenter sheets;
    auto *sheet = new QDialog(&window);
    sheet->resize(200, 100);
    QVERIFY(sheets.present(sheet));
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);

    window.move(100, 350); // where the window manager puts it in the end, on the test screen
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window's centre is now near 400, 550. A sheet left centred on the old place, near 500,
    // 350, would be 300 away and fail, while a small shift by a window frame passes. It retries,
    // as moves settle only through the event loop.
    QTRY_VERIFY((sheet->geometry().center() - window.geometry().center()).manhattanLength() < 40);
}

QTEST_MAIN(TestSheetPresenter)
#include "tst_sheet_presenter.moc"
