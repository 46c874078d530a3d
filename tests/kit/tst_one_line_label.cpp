#include "kit/OneLineLabel.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Outside text on one line: breaks become spaces, a cut text keeps its whole self in
// a plain-text tooltip, and shrinking gives way before cutting.
class TestOneLineLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void flattened_data();
    void flattened();
    void cutTextTellsItsWholeSelf();
    void shrinksBeforeCutting();
};

void TestOneLineLabel::flattened_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << u"Acme"_s << u"Acme"_s;
    QTest::newRow("line feed") << u"Acme\nWest"_s << u"Acme West"_s;
    QTest::newRow("crlf is one break") << u"Acme\r\nWest"_s << u"Acme West"_s;
    QTest::newRow("lone cr") << u"Acme\rWest"_s << u"Acme West"_s;
    QTest::newRow("line separator") << u"Acme\u2028West"_s << u"Acme West"_s;
    QTest::newRow("paragraph separator") << u"Acme\u2029West"_s << u"Acme West"_s;
    QTest::newRow("next line") << u"Acme\u0085West"_s << u"Acme West"_s;
    QTest::newRow("two breaks stay two spaces") << u"A\n\nB"_s << u"A  B"_s;
    QTest::newRow("tab kept") << u"A\tB"_s << u"A\tB"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestOneLineLabel::flattened()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(OneLineLabel::flattened(text), line);
    OneLineLabel label(text, BrandFont::body(), Ink::of(BrandColor::text()));
    label.resize(2000, 20);
    label.show();
    QCOMPARE(label.shownText(), line);
    QCOMPARE(label.accessibleName(), line);
    QCOMPARE(label.text(), text);
}

void TestOneLineLabel::cutTextTellsItsWholeSelf()
{
    const QString name = u"<b>Acme</b> & Partners International Holdings\u2028Europe"_s;
    OneLineLabel label(name, BrandFont::body(), Ink::of(BrandColor::text()));
    label.resize(80, 20);
    label.show();
    QVERIFY(label.isCut());
    QVERIFY(label.shownText().endsWith(u'\u2026'));
    QVERIFY(QFontMetrics(label.font()).horizontalAdvance(label.shownText()) <= 80);
    // The tooltip reads as typed, markup characters included.
    QVERIFY(label.toolTip().contains(u"&lt;b&gt;"_s));
    label.resize(label.sizeHint().width(), 20);
    QVERIFY(!label.isCut());
    QVERIFY(label.toolTip().isEmpty());
    QVERIFY(label.sizeHint().width() > label.minimumSizeHint().width());
}

void TestOneLineLabel::shrinksBeforeCutting()
{
    QFont font = BrandFont::body();
    font.setPointSizeF(14);
    OneLineLabel label(u"Quarterly figures"_s, font, Ink::of(BrandColor::text()));
    label.setShrinkToFit(9);
    const int full = QFontMetrics(font).horizontalAdvance(u"Quarterly figures"_s);
    label.resize(full * 3 / 4, 30);
    label.show();
    QVERIFY(!label.isCut());
    QVERIFY(label.shownPointSize() < 14 && label.shownPointSize() >= 9);
    label.resize(20, 30);
    QVERIFY(label.isCut());
    QCOMPARE(label.shownPointSize(), 9.0);
    label.resize(full + 10, 30);
    QCOMPARE(label.shownPointSize(), 14.0);
}

QTEST_MAIN(TestOneLineLabel)
#include "tst_one_line_label.moc"
