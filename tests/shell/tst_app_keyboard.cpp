#include "shell/AppKeyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// The program-wide keys: they work from any window and whatever has focus there.
class TestAppKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quitAndCloseFromAnyWindow();
    void popupsAreLeftToThemselves();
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

QTEST_MAIN(TestAppKeyboard)
#include "tst_app_keyboard.moc"
