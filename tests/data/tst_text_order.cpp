/*
 * Checks that the numbers from TextOrder::ranks sort a list exactly as TextOrder::less sorts the
 * texts themselves.
 */
#include "data/TextOrder.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestTextOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ranksAgreeWithLess();
};

// Ranks place every pair as less() does; texts less() cannot tell apart keep list order.
void TestTextOrder::ranksAgreeWithLess()
{
    // Hard cases for an ordering: empty text, two spellings of an accented e, characters beyond
    // U+FFFF beside ones just below it, and surrogates without their partner.
    const QStringList texts{
        u""_s,           u"b"_s,          u"a"_s,           u"ab"_s,          u"B"_s,
        u"\u00e9"_s,     u"e\u0301"_s,    u"e"_s,           u"\ue000"_s,      u"\uffff"_s,
        u"\ufffd"_s,     u"\U0001F3AC"_s, u"\U0001F3AC a"_s, u"\U00010000"_s, u"\ud7ff"_s,
        QString(QChar(0xD800)), QString(QChar(0xDC00)) + u"x"_s, u"z"_s + QChar(0xD83C), u"z\ufffd"_s, u"\u03a9mega"_s};
    const std::vector<qint32> rank = TextOrder::ranks(texts);
    QCOMPARE(rank.size(), size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = 0; j < texts.size(); ++j) {
            if (i == j)
                continue;
            // Every pair is tried both ways round, so two equal ranks fail as well.
            const bool before = TextOrder::less(texts[i], texts[j]) || (!TextOrder::less(texts[j], texts[i]) && i < j);
            QVERIFY2((rank[size_t(i)] < rank[size_t(j)]) == before, qPrintable(u"%1 and %2"_s.arg(i).arg(j)));
        }
    }
}

QTEST_GUILESS_MAIN(TestTextOrder)
#include "tst_text_order.moc"
