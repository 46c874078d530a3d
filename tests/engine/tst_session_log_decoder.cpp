/*
 * Holds the fast session log reader to the answers of the general one. SessionLogDecoder::decode()
 * may give up on a text and return nothing, but a log it does return has to match what
 * SessionsFile::decode() reads from the same bytes. expectSameAsGeneralReader() carries that
 * check, together with the row comparisons and lookups by name on the finished log. It is fed a
 * table of chosen texts and then thousands of randomly damaged copies of kSample.
 */
#include "engine/SessionLog.h"
#include "engine/SessionLogDecoder.h"
#include "support/SessionLogText.h"

#include <QTest>
#include <random>

using namespace Qt::StringLiterals;

class TestSessionLogDecoder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersLikeTheGeneralReader_data();
    void answersLikeTheGeneralReader();
    void randomDamageNeverDisagrees();
};

namespace {

// Comparing rows in place agrees with comparing the rows made of them: every pair
// when `allPairs`, else row i with row i, one at a time and in one pass.
void expectRowComparisonAgrees(const SessionLog &log, const SessionLog &other, bool allPairs)
{
    const size_t common = std::min(log.rows.size(), other.rows.size());
    bool allSame = true;
    for (size_t i = 0; i < log.rows.size(); ++i) {
        // Without allPairs, j takes the value i once, or not at all when the other log has no such
        // row: with common = 5, row 5 gives the empty range 5 to 5.
        for (size_t j = allPairs ? 0 : i; j < (allPairs ? other.rows.size() : std::min(i + 1, common)); ++j) {
            const bool same = log.row(i) == other.row(j);
            QVERIFY2(log.sameRow(i, other, j) == same, qPrintable(u"rows %1 and %2"_s.arg(i).arg(j)));
            // sameRows() sets row i against row i, so pairs off the diagonal are left out of its
            // expected result.
            allSame = allSame && (i != j || same);
        }
    }
    // One flag for each common row, all set; surplus rows of the longer log take no part.
    QCOMPARE(log.sameRows(other, std::vector<bool>(common, true)), allSame);
}

// Where the fast reader answers, it answers as the general reader does.
void expectSameAsGeneralReader(const QByteArray &bytes, bool mustAnswer)
{
    const auto fast = SessionLogDecoder::decode(bytes);
    // mustAnswer forbids giving up; without it, a reader that turned everything down would pass.
    if (mustAnswer)
        QVERIFY2(fast, bytes.left(200).constData());
    if (!fast)
        return;
    // An answer where the general reader has none is a failure as well: the fast one must not
    // accept more.
    const auto general = SessionsFile::decode(bytes);
    QVERIFY2(general, bytes.left(200).constData());
    QCOMPARE(describe(*fast), describe(*SessionLog::fromRows(general->sessions)));
    // Every row comes back whole from the log alone, whichever reader read it.
    QVERIFY2(fast->allRows() == general->sessions, bytes.left(200).constData());
    QVERIFY(SessionLog::fromRows(general->sessions)->allRows() == general->sessions);
    expectRowComparisonAgrees(*fast, *SessionLog::fromRows(general->sessions), true);
    // The null name and an absent name are asked for too. Rows without a project belong to the
    // empty name, which value_or() reproduces when the expected rows are filtered.
    for (const QString &name : fast->names + QStringList{QString(), u"not in the log"_s}) {
        QList<LogRow> named;
        std::copy_if(general->sessions.cbegin(), general->sessions.cend(), std::back_inserter(named),
                     [&](const LogRow &row) { return row.project.value_or(QString()) == name; });
        QVERIFY2(fast->rowsNamed(name) == named, qPrintable(name));
    }
}

const QByteArray kSample = R"({
  "completed_projects": ["Old one", "caf\u00e9"],
  "sessions": [
    {"date": "2024-03-01", "project": "Acme Promo", "app": "Adobe Photoshop", "duration": 600, "billed": true,
     "started": 1709280000.25, "manual": false, "extra": {"nested": [1, 2.5, "x", null, true]}},
    {"date": "2024-03-04", "project": "Acme Promo", "app": "Photoshop", "duration": 300, "billed": null,
     "started": "2024-03-04T09:00:00Z"},
    {"date": "2024-03-05", "project": "Bundle", "app": "Premiere Pro", "duration": 3600, "major": true,
     "segments": [{"app": "Blender", "project": "Part \"A\"", "duration": 1000, "started": 1},
                  {"app": "Blender", "duration": 1200}, {"project": "Caf\u00e9 \ud83c\udfac", "duration": -5}]},
    {"date": null, "project": "", "app": null, "duration": null, "segments": null, "major": false},
    {"project": "Acme Promo", "app": "Résolve ✂", "duration": 0, "segments": []},
    {"date": "bad", "project": "Acme\tPromo", "duration": 45, "major": true, "segments": []},
    {"project": "Split", "manual": null, "started": true, "segments": [{"started": "09:00", "project": ""}]},
    {"manual": true, "major": false, "started": {"at": [1]}, "billed": false,
     "segments": [{"app": "Audition", "started": [], "duration": 7}, {"started": null}]},
    {"started": "caf\u00e9 \ud83c\udfac", "segments": [{"started": false, "app": "\u00e9"}]},
    {"started": -0, "project": ""}, {"started": 12345678901234567}, {"started": 0.1}, {"started": -1709280000.123456789}
  ],
  "other": {"a": [[], {}]}
})";

} // namespace

void TestSessionLogDecoder::answersLikeTheGeneralReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // False doesn't mean the text must be refused, just that the fast reader is free to leave it
    // to the general one.
    QTest::addColumn<bool>("mustAnswer");
    QTest::newRow("sample") << kSample << true;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    QTest::newRow("null sessions") << QByteArray(R"({"sessions":null})") << true;
    QTest::newRow("started forms") << QByteArray(R"({"sessions":[{"started":1},{"started":"x"},{"started":true},)"
                                                 R"({"started":[]},{"started":null},{"started":2.5}]})") << true;
    QTest::newRow("started with an exponent") << QByteArray(R"({"sessions":[{"started":1e9}]})") << false;
    QTest::newRow("started lone surrogate") << QByteArray(R"({"sessions":[{"started":"\udc00"}]})") << false;
    // Eighteen digits still fit in a signed 64-bit integer; the 23-digit value further down does
    // not.
    QTest::newRow("largest duration") << QByteArray(R"({"sessions":[{"duration":-999999999999999999}]})") << true;
    // Failures: the fast reader may answer only with the general reader's answer.
    QTest::newRow("text duration") << QByteArray(R"({"sessions":[{"duration":"60"}]})") << false;
    QTest::newRow("fractional duration") << QByteArray(R"({"sessions":[{"duration":12.5}]})") << false;
    QTest::newRow("whole fraction") << QByteArray(R"({"sessions":[{"duration":60.0}]})") << false;
    QTest::newRow("exponent") << QByteArray(R"({"sessions":[{"duration":6e1}]})") << false;
    QTest::newRow("row not an object") << QByteArray(R"({"sessions":[1]})") << false;
    QTest::newRow("sessions not a list") << QByteArray(R"({"sessions":{}})") << false;
    QTest::newRow("segment not an object") << QByteArray(R"({"sessions":[{"segments":[null]}]})") << false;
    QTest::newRow("billed as text") << QByteArray(R"({"sessions":[{"billed":"yes"}]})") << false;
    QTest::newRow("manual as number") << QByteArray(R"({"sessions":[{"manual":1}]})") << false;
    QTest::newRow("completed with a number") << QByteArray(R"({"completed_projects":[1]})") << false;
    QTest::newRow("top-level list") << QByteArray("[]") << false;
    QTest::newRow("trailing garbage") << QByteArray(R"({"sessions":[]} x)") << false;
    QTest::newRow("trailing comma") << QByteArray(R"({"sessions":[{},]})") << false;
    QTest::newRow("repeated key") << QByteArray(R"({"sessions":[{"duration":1,"duration":2}]})") << false;
    // The escape spells duration, so a reader comparing raw key bytes would miss the field.
    QTest::newRow("escaped key") << QByteArray(R"({"sessions":[{"d\u0075ration":5}]})") << false;
    // Here the marks are part of the texts and have to survive, even at the front of a name, where
    // a UTF-8 conversion may strip one. It is a normal literal because a raw one would not turn
    // \xEF into a byte.
    QTest::newRow("byte order marks in names")
        << QByteArray("{\"sessions\":[{\"project\":\"\xEF\xBB\xBF\xEF\xBB\xBFPromo\",\"app\":\"\\n\xEF\xBB\xBFx\"}]}")
        << true;
    QTest::newRow("lone surrogate") << QByteArray(R"({"sessions":[{"project":"\ud800"}]})") << false;
    // C3 opens a two-byte sequence, but 28 can't continue one.
    QTest::newRow("bad UTF-8") << QByteArray("{\"sessions\":[{\"project\":\"\xC3\x28\"}]}") << false;
    // C0 AF would be a slash spelled in two bytes, which UTF-8 forbids.
    QTest::newRow("overlong UTF-8") << QByteArray("{\"sessions\":[{\"app\":\"\xC0\xAF\"}]}") << false;
    QTest::newRow("raw tab in text") << QByteArray("{\"sessions\":[{\"app\":\"a\tb\"}]}") << false;
    QTest::newRow("leading zero") << QByteArray(R"({"sessions":[{"duration":01}]})") << false;
    QTest::newRow("huge integer") << QByteArray(R"({"sessions":[{"duration":12345678901234567890123}]})") << false;
    QTest::newRow("deep nesting") << (QByteArray(R"({"x":)") + QByteArray(200, '[') + QByteArray(200, ']') + "}") << false;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{}") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestSessionLogDecoder::answersLikeTheGeneralReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mustAnswer);
    expectSameAsGeneralReader(bytes, mustAnswer);
}

void TestSessionLogDecoder::randomDamageNeverDisagrees()
{
    // A fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 random(12345);
    const QByteArray pieces[] = {"\"", "\\", "{", "}", "[", "]", ",", ":", "null", "1", "-", ".", "e",
                                 "\\u00e9", "\\ud83c", "\xC3", " ", "true", "\"duration\":", "\"segments\":["};
    int answered = 0;
    const auto sample = SessionLog::fromBytes(kSample);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = kSample;
        for (int edits = 1 + int(random() % 3); edits > 0; --edits) {
            // One past the last byte is allowed, for inserting at the end; overwriting has to
            // exclude it.
            const auto at = qsizetype(random() % quint32(bytes.size() + 1));
            switch (random() % 4) {
            case 0: bytes.remove(at, 1 + qsizetype(random() % 4)); break;
            case 1: bytes.insert(at, pieces[random() % std::size(pieces)]); break;
            case 2:
                if (at < bytes.size())
                    bytes[at] = char(random() % 128);
                break;
            default: bytes.truncate(at); break;
            }
        }
        expectSameAsGeneralReader(bytes, false);
        // A failed check inside the helper ends the helper alone; without this the loop would go
        // on through the remaining rounds.
        if (QTest::currentTestFailed())
            return;
        const auto damaged = SessionLogDecoder::decode(bytes);
        // Damage can remove or add rows, so the two logs may differ in length; row i is set
        // against row i.
        if (damaged)
            expectRowComparisonAgrees(*damaged, *sample, false);
        if (QTest::currentTestFailed())
            return;
        answered += damaged ? 1 : 0;
    }
    // If every damaged text were turned down, the loop would have compared nothing and still
    // passed.
    QVERIFY(answered > 0); // some damage still leaves a readable log
}

QTEST_GUILESS_MAIN(TestSessionLogDecoder)
#include "tst_session_log_decoder.moc"
