/*
 * Checks how the bytes of a session log become records and how the start times in them are read.
 * SessionsFile::decode takes raw JSON and gives either all rows or no value, while
 * SessionsFile::load reads the log in the data folder and falls back to an empty list.
 * StartedTimestamp remembers the form a start was written in, and its parseTolerant turns a text
 * into an instant or nothing. The two table-driven tests get their input from the function with
 * the same name plus _data, through columns fetched by name.
 */
#include "data/SessionRecords.h"
#include "support/TestEnvironment.h"

#include <QTest>
#include <QTimeZone>

class TestSessionLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodeAllOrNothing_data();
    void decodeAllOrNothing();
    void startedForms();
    void unknownKeysAndSegments();
    void loadFromDataFolder();
    void parseTolerant_data();
    void parseTolerant();
};

void TestSessionLog::decodeAllOrNothing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("rows"); // -1: the decode fails

    // One bad row spoils the good ones before it: A reads fine, but 12.5 is no whole number, so
    // there is no value at all rather than one row.
    QTest::newRow("fraction fails all") << QByteArray(R"({"sessions":[{"project":"A","duration":60.0},{"project":"B","duration":12.5}]})") << -1;
    QTest::newRow("whole doubles read") << QByteArray(R"({"sessions":[{"project":"A","duration":60.0},{"project":"B","duration":60}]})") << 2;
    QTest::newRow("duration as text") << QByteArray(R"({"sessions":[{"duration":"60"}]})") << -1;
    QTest::newRow("billed as number") << QByteArray(R"({"sessions":[{"billed":1}]})") << -1;
    QTest::newRow("beyond 64 bits") << QByteArray(R"({"sessions":[{"duration":1e30}]})") << -1;
    // With 1e30 above, this marks the range: 2^63 - 1 still fits a signed 64-bit integer and is
    // accepted.
    QTest::newRow("largest int64") << QByteArray(R"({"sessions":[{"duration":9223372036854775807}]})") << 1;
    // A null list counts as a missing one and gives 0 rows; the object in the next row is a wrong
    // type and fails.
    QTest::newRow("sessions null") << QByteArray(R"({"sessions":null})") << 0;
    QTest::newRow("sessions object") << QByteArray(R"({"sessions":{}})") << -1;
    QTest::newRow("null element") << QByteArray(R"({"sessions":[null]})") << -1;
    QTest::newRow("top-level array") << QByteArray("[]") << -1;
    QTest::newRow("empty bytes") << QByteArray() << -1;
    QTest::newRow("invalid json") << QByteArray("{oops") << -1;
    QTest::newRow("completed list of texts") << QByteArray(R"({"sessions":[],"completed_projects":["a"]})") << 0;
    QTest::newRow("completed with number") << QByteArray(R"({"completed_projects":["a",1]})") << -1;
    QTest::newRow("segment of wrong type") << QByteArray(R"({"sessions":[{"segments":[{"app":3}]}]})") << -1;
    // A null member reads like a missing one, so the row counts, whereas a null in place of a
    // whole row fails the decode.
    QTest::newRow("nulls are absent") << QByteArray(R"({"sessions":[{"date":null,"duration":null,"billed":null}]})") << 1;
}

void TestSessionLog::decodeAllOrNothing()
{
    QFETCH(QByteArray, json);
    QFETCH(int, rows);
    const auto file = SessionsFile::decode(json);
    if (rows < 0) {
        QVERIFY(!file.has_value());
    } else {
        // A failed QVERIFY leaves the function, so the next line never looks into an empty result.
        QVERIFY(file.has_value());
        QCOMPARE(file->sessions.size(), rows);
    }
}

void TestSessionLog::startedForms()
{
    const auto file = SessionsFile::decode(
        R"({"sessions":[{"started":true},{"started":null},{"started":1700000000.5},{"started":"2024-03-05T14:22:10Z"},{"started":[1]}]})");
    QVERIFY(file);
    const auto &rows = file->sessions;
    // A start of an odd type does not fail the decode, unlike a duration of the wrong type: true
    // reads as 0 seconds, the epoch.
    QCOMPARE(rows[0].started->date()->toUTC(), QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()));
    QVERIFY(!rows[1].started.has_value());
    QVERIFY(rows[2].started->isTimestamp());
    // The fraction survives as milliseconds: 1700000000.5 s is 1700000000500 ms.
    QCOMPARE(rows[2].started->date()->toMSecsSinceEpoch(), 1700000000500);
    QVERIFY(rows[3].started->isIso());
    QCOMPARE(rows[3].started->text(), QStringLiteral("2024-03-05T14:22:10Z"));
    QCOMPARE(rows[4].started->seconds(), 0.0);
    // Forms are part of equality: the same instant as a number and a text differ.
    QVERIFY(!(StartedTimestamp::timestamp(0) == StartedTimestamp::iso(QStringLiteral("1970-01-01T00:00:00Z"))));
}

void TestSessionLog::unknownKeysAndSegments()
{
    // The keys extra and custom belong to no record and must be skipped without failing the
    // decode.
    const auto file = SessionsFile::decode(R"({"extra":1,"sessions":[{"project":"P","app":"Final Cut Pro",
        "duration":3600,"major":true,"manual":false,"custom":{"x":1},
        "segments":[{"app":"Logic Pro","project":"mix","duration":1000,"started":"2025-01-01"}]}]})");
    QVERIFY(file);
    const LogRow &row = file->sessions.first();
    QCOMPARE(*row.project, QStringLiteral("P"));
    QCOMPARE(*row.duration, 3600);
    // Flags are optional values: manual is present and false, while billed is absent, and the two
    // must stay distinct.
    QVERIFY(*row.major && !*row.manual && !row.billed);
    QCOMPARE(row.segments->size(), 1);
    QCOMPARE(*row.segments->first().duration, 1000);
    QVERIFY(!file->completed_projects.has_value());
}

void TestSessionLog::loadFromDataFolder()
{
    TestEnvironment env;
    QCOMPARE(SessionsFile::load().sessions.size(), 0); // no folder at all
    env.writeDataFile(QStringLiteral("sessions.json"), R"({"sessions":[{"project":"A"}]})");
    QCOMPARE(SessionsFile::load().sessions.size(), 1);
    // Empty bytes fail in decode, yet load turns that failure into an empty list.
    env.writeDataFile(QStringLiteral("sessions.json"), "");
    QCOMPARE(SessionsFile::load().sessions.size(), 0);
}

void TestSessionLog::parseTolerant_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: none

    const QDateTime none;
    QTest::newRow("rfc3339 fraction Z") << "2024-03-05T14:22:10.5Z" << QDateTime(QDate(2024, 3, 5), QTime(14, 22, 10, 500), QTimeZone::utc());
    // The offset is subtracted to reach UTC: 14:22:10 at +01:00 is 13:22:10.
    QTest::newRow("rfc3339 offset") << "2024-03-05T14:22:10+01:00" << QDateTime(QDate(2024, 3, 5), QTime(13, 22, 10), QTimeZone::utc());
    QTest::newRow("rfc3339 Z") << "2024-03-05T14:22:10Z" << QDateTime(QDate(2024, 3, 5), QTime(14, 22, 10), QTimeZone::utc());
    // Without a zone the text is local time, and microseconds are cut to milliseconds: .123456
    // becomes 123 ms.
    QTest::newRow("six digits local") << "2024-03-05T14:22:10.123456" << QDateTime(QDate(2024, 3, 5), QTime(14, 22, 10, 123));
    QTest::newRow("three digits no zone") << "2024-03-05T14:22:10.123" << none;
    QTest::newRow("T local") << "2024-03-05T14:22:10" << QDateTime(QDate(2024, 3, 5), QTime(14, 22, 10));
    QTest::newRow("space local") << "2024-03-05 14:22:10" << QDateTime(QDate(2024, 3, 5), QTime(14, 22, 10));
    QTest::newRow("day") << "2024-03-05" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("slashes") << "05/03/2024" << none;
    // The shape is right but February has no 30th day, so the date itself is checked too.
    QTest::newRow("not a day") << "2024-02-30" << none;
    QTest::newRow("hour 24") << "2024-03-05T24:00:00" << none;
    QTest::newRow("no seconds") << "2024-03-05T14:22" << none;
    // Unicode counts these as decimal digits, so a test such as QChar::isDigit would let them
    // through.
    QTest::newRow("arabic digits") << QString::fromUtf8("٢٠٢٤-03-05") << none;
    QTest::newRow("empty") << "" << none;
    // A final line break is not part of a timestamp, whichever form it follows.
    QTest::newRow("day, line break") << "2024-03-05\n" << none;
    QTest::newRow("T local, line break") << "2024-03-05T14:22:10\n" << none;
    QTest::newRow("space local, line break") << "2024-03-05 14:22:10\n" << none;
    QTest::newRow("six digits, line break") << "2024-03-05T14:22:10.123456\n" << none;
    QTest::newRow("rfc3339 Z, line break") << "2024-03-05T14:22:10Z\n" << none;
    QTest::newRow("rfc3339 fraction, line break") << "2024-03-05T14:22:10.5+01:00\n" << none;
}

void TestSessionLog::parseTolerant()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const auto parsed = StartedTimestamp::parseTolerant(text);
    if (!expected.isValid()) {
        QVERIFY2(!parsed.has_value(), qPrintable(parsed ? parsed->toString(Qt::ISODateWithMs) : QString()));
    } else {
        QVERIFY(parsed.has_value());
        // Comparing instants makes it irrelevant whether the result is held in UTC, with an offset
        // or as local time.
        QCOMPARE(parsed->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }
}

QTEST_GUILESS_MAIN(TestSessionLog)
#include "tst_session_log.moc"
