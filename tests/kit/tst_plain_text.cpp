/*
 * Checks that text put through PlainText::forAutoText reads as typed where Qt guesses between
 * plain and rich text, and that text needing no change comes back as it was.
 */
#include "kit/PlainText.h"

#include <QTest>
#include <QTextDocument>

class TestPlainText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsAsTyped_data();
    void readsAsTyped();
};

void TestPlainText::readsAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("plain") << "Client Reel" << true;
    QTest::newRow("ampersand") << "Smith & Co" << true;
    QTest::newRow("entity as typed") << "a &amp; b" << true;
    QTest::newRow("bold tag") << "<b>Reel</b>" << false;
    QTest::newRow("image tag") << "Reel <img src=\"file:///etc/passwd\">" << false;
    QTest::newRow("qt prefix") << "<qt>x</qt>" << false;
    QTest::newRow("tag and entity") << "<i>a</i> &lt; b" << false;
    // HTML folds a bare line feed into a space, so the break has to be carried through the
    // conversion.
    QTest::newRow("two lines") << "<u>first</u>\nsecond" << false;
}

// What a tooltip or label that guesses the format would show.
void TestPlainText::readsAsTyped()
{
    QFETCH(QString, text);
    QFETCH(bool, unchanged);
    const QString out = PlainText::forAutoText(text);
    QCOMPARE(out == text, unchanged);
    QString shown = out;
    // The output is parsed as HTML only if Qt would guess so. An unescaped "<b>Reel</b>" would
    // read "Reel" and fail.
    if (Qt::mightBeRichText(out)) {
        QTextDocument doc;
        doc.setHtml(out);
        shown = doc.toPlainText();
    }
    QCOMPARE(shown, text);
}

QTEST_MAIN(TestPlainText)
#include "tst_plain_text.moc"
