/*
 * Checks a label that keeps outside text on one line. The first test puts each row through the
 * static flattening function and through a label wide enough not to cut it. The other two resize
 * one label in steps and read back its shown text, cut state, tooltip or font, so each block of
 * checks starts from the state the block before it left.
 */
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
    void shrinksBeforeCutting_data();
    void shrinksBeforeCutting();
};

void TestOneLineLabel::flattened_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << u"Acme"_s << u"Acme"_s;
    QTest::newRow("line feed") << u"Acme\nWest"_s << u"Acme West"_s;
    // Replacing each character by itself would give two spaces here, so the pair has to be taken
    // as one.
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
    // text() gives back the string as it was passed, breaks included; the shown text and the
    // accessible name are the flattened ones.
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
    // The ellipsis counts towards the 80 pixels too.
    QVERIFY(QFontMetrics(label.font()).horizontalAdvance(label.shownText()) <= 80);
    // The tooltip reads as typed, markup characters included.
    QVERIFY(label.toolTip().contains(u"&lt;b&gt;"_s));
    label.resize(label.sizeHint().width(), 20);
    QVERIFY(!label.isCut());
    QVERIFY(label.toolTip().isEmpty());
    QVERIFY(label.sizeHint().width() > label.minimumSizeHint().width());
    // The width it needs follows a larger font: at the same size it is now cut.
    QFont larger = label.font();
    // pixelSize() is -1 for a font set in points, so the doubling relies on a body font sized in
    // pixels.
    larger.setPixelSize(larger.pixelSize() * 2);
    label.setFont(larger);
    // The label still has the width hinted for the smaller font, so the doubled one no longer
    // fits.
    QCOMPARE(label.sizeHint().width(), QFontMetrics(larger).horizontalAdvance(OneLineLabel::flattened(name)) + 1);
    QVERIFY(label.isCut());
}

namespace {
// QFont reports -1 in the unit it was not set in. Results compare only between fonts sized in the
// same unit.
qreal sizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}
}

void TestOneLineLabel::shrinksBeforeCutting_data()
{
    // The program's fonts are pixel-sized; a point-sized one (a desktop font) shrinks too.
    QTest::addColumn<QFont>("font");
    QFont pixels = BrandFont::body();
    pixels.setPixelSize(28);
    QFont points = BrandFont::body();
    points.setPointSizeF(21);
    QTest::newRow("pixel size") << pixels;
    QTest::newRow("point size") << points;
}

void TestOneLineLabel::shrinksBeforeCutting()
{
    QFETCH(QFont, font);
    const QString text = u"Quarterly figures"_s;
    OneLineLabel label(text, font, Ink::of(BrandColor::text()));
    label.setShrinkToFit(0.6);
    const int full = QFontMetrics(font).horizontalAdvance(text);
    // Three quarters lies between the 0.6 floor and the full width, so shrinking alone has to be
    // enough: 28 pixels may go down to 16.8 and needs about 21.
    label.resize(full * 3 / 4, 40);
    label.show();
    QVERIFY(!label.isCut());
    QCOMPARE(label.shownText(), text);
    QVERIFY(sizeOf(label.shownFont()) < sizeOf(font));
    QVERIFY(sizeOf(label.shownFont()) >= sizeOf(font) * 0.6 - 0.01);
    QVERIFY(QFontMetrics(label.shownFont()).horizontalAdvance(text) <= full * 3 / 4);
    // Past the floor the text is cut at the floor's size.
    label.resize(full / 4, 40);
    QVERIFY(label.isCut());
    QVERIFY(qAbs(sizeOf(label.shownFont()) - sizeOf(font) * 0.6) < 1.0);
    // With room again the given size returns, so shrinking must start from the font passed in, not
    // from the last shrunken one.
    label.resize(full + 10, 40);
    QCOMPARE(sizeOf(label.shownFont()), sizeOf(font));
    QVERIFY(!label.isCut());
}

QTEST_MAIN(TestOneLineLabel)
#include "tst_one_line_label.moc"
