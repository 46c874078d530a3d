/*
 * Table test for tool tip wrapping: each row gives a text, a column limit and the exact result,
 * with a line feed at each break.
 */
#include "kit/ToolTipText.h"

#include <QTest>

class TestToolTipText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wrapped_data();
    void wrapped();
};

void TestToolTipText::wrapped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short stays") << "Quit" << 10 << "Quit";
    // "one two" takes 7 columns and " three" would make it 13; "three four" would be 10, one more
    // than the limit of 9.
    QTest::newRow("breaks at spaces") << "one two three four" << 9 << "one two\nthree\nfour";
    QTest::newRow("exact fit") << "abc def" << 7 << "abc def";
    QTest::newRow("long word whole") << "a verylongword b" << 5 << "a\nverylongword\nb";
    QTest::newRow("own breaks kept") << "first\nsecond line here" << 11 << "first\nsecond line\nhere";
    QTest::newRow("runs of spaces") << "a    b" << 10 << "a b";
    QTest::newRow("empty") << "" << 10 << "";
}

void TestToolTipText::wrapped()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(QString, expected);
    QCOMPARE(ToolTipText::wrapped(text, columns), expected);
}

QTEST_APPLESS_MAIN(TestToolTipText)
#include "tst_tool_tip_text.moc"
