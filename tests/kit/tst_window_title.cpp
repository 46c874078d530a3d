/*
 * Table test of WindowTitle::of(): each row pairs a name with its expected title, and the result
 * must also stay within kMaxCharacters. Lengths are in QChar units, so an emoji here counts as
 * two.
 */
#include "kit/WindowTitle.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Names from outside as window titles: one line, never longer than a title bar shows.
class TestWindowTitle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void of_data();
    void of();
};

void TestWindowTitle::of_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("short") << u"Acme"_s << u"Acme"_s;
    QTest::newRow("exactly the limit") << QString(60, u'a') << QString(60, u'a');
    // The ellipsis counts towards the limit: 59 letters and the mark make 60.
    QTest::newRow("one past") << QString(61, u'a') << QString(59, u'a') + u"\u2026"_s;
    QTest::newRow("5,000 characters") << QString(5000, u'x') << QString(59, u'x') + u"\u2026"_s;
    QTest::newRow("line breaks") << u"Harbor\nFilms\r\nBerlin"_s << u"Harbor Films Berlin"_s;
    // An emoji that would straddle the cut goes whole.
    QTest::newRow("emoji at the cut") << QString(58, u'a') + u"\U0001F3AC\U0001F3AC"_s
                                      << QString(58, u'a') + u"\u2026"_s;
    // The first 59 units are 50 letters and 9 blanks; the blanks are dropped, so the ellipsis
    // follows the last letter directly.
    QTest::newRow("blank before the cut") << QString(50, u'a') + u"          bbbbbbbbbb"_s
                                          << QString(50, u'a') + u"\u2026"_s;
}

void TestWindowTitle::of()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QCOMPARE(WindowTitle::of(name), title);
    QVERIFY(WindowTitle::of(name).size() <= WindowTitle::kMaxCharacters);
}

QTEST_APPLESS_MAIN(TestWindowTitle)
#include "tst_window_title.moc"
