#include "kit/SheetPresenter.h"
#include "shell/AppKeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

// The program-wide keys: they work from any window and whatever has focus there.
class TestAppKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quitAndCloseFromAnyWindow();
    void popupsAreLeftToThemselves();
    void activatingTheWindowBehindASheetKeepsItsKeys();
};

void TestAppKeyboard::quitAndCloseFromAnyWindow()
{
    int quits = 0;
    AppKeyboard keyboard([&quits] { ++quits; });
    qApp->installEventFilter(&keyboard);

    QWidget main;
    QWidget settings;
    auto *field = new QLineEdit(&settings);
    (new QVBoxLayout(&settings))->addWidget(field);
    main.show();
    settings.show();
    settings.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&settings));
    field->setFocus();

    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quits, 1);
    QTest::keyClick(field, Qt::Key_Q); // a plain q is typing
    QCOMPARE(field->text(), QStringLiteral("q"));

    QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!settings.isVisible());
    QVERIFY(main.isVisible());

    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!main.isVisible());
    QCOMPARE(quits, 1);
    qApp->removeEventFilter(&keyboard);
}

void TestAppKeyboard::popupsAreLeftToThemselves()
{
    AppKeyboard keyboard([] {});
    qApp->installEventFilter(&keyboard);
    QWidget popup(nullptr, Qt::Popup);
    popup.resize(100, 100);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QTest::keyClick(&popup, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(popup.isVisible());
    qApp->removeEventFilter(&keyboard);
}

// The window manager focuses the window a click lands on, even one a sheet blocks;
// keys sent there would be dropped. The sheet takes the focus back, so the
// program's keys and the sheet's own still work.
void TestAppKeyboard::activatingTheWindowBehindASheetKeepsItsKeys()
{
    int quits = 0;
    AppKeyboard keyboard([&quits] { ++quits; });
    qApp->installEventFilter(&keyboard);
    QWidget main;
    main.resize(400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto *sheet = new QDialog(&main);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto *field = new QLineEdit(sheet);
    (new QVBoxLayout(sheet))->addWidget(field);
    SheetPresenter sheets;
    QVERIFY(sheets.present(sheet));
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    QPointer<QDialog> open(sheet);

    main.activateWindow(); // what the window manager does on a click there
    QTest::qWait(50);
    // Keys go where the platform says the focus is, as a real key press would.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quits, 1);
    QVERIFY(open);

    main.activateWindow();
    QTest::qWait(50);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    QTRY_VERIFY(!open || !open->isVisible());
    qApp->removeEventFilter(&keyboard);
}

QTEST_MAIN(TestAppKeyboard)
#include "tst_app_keyboard.moc"
