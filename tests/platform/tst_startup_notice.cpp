/*
 * Runs tables of byte strings through the functions that handle a startup id, with no application
 * object and no X connection. They are the steps of one path: an id is accepted or refused, its
 * launch time is read, a message naming it is built and that message is cut into pieces of fixed
 * size. Each step is tested by itself, so the message rows also use ids that the first step would
 * refuse.
 */
#include "platform/StartupNotice.h"

#include <QTest>

// The startup-notification words a running copy sends for a relaunch's id: which
// ids pass, the launch time they carry, the "remove" message and its pieces.
class TestStartupNotice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void checked_data();
    void checked();
    void launchTime_data();
    void launchTime();
    void removeMessage_data();
    void removeMessage();
    void pieces_data();
    void pieces();
};

void TestStartupNotice::checked_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<bool>("passes");
    QTest::newRow("launcher's id") << QByteArray("desk-1234-host-xdg_launch0_TIME5551") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("space") << QByteArray("a b_TIME1") << false;
    QTest::newRow("line break") << QByteArray("a\nremove: ID=b") << false;
    // The explicit length keeps the bytes after the NUL in the array.
    QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << false;
    QTest::newRow("not ASCII") << QByteArray("caf\xc3\xa9") << false;
    // 512 bytes is the longest id accepted; the next row is one byte over.
    QTest::newRow("512 bytes") << QByteArray(512, 'x') << true;
    QTest::newRow("513 bytes") << QByteArray(513, 'x') << false;
}

void TestStartupNotice::checked()
{
    QFETCH(QByteArray, id);
    QFETCH(bool, passes);
    // A good id comes back unchanged and a refused one as an empty array.
    QCOMPARE(StartupNotice::checked(id), passes ? id : QByteArray());
}

void TestStartupNotice::launchTime_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<qint64>("time"); // -1: none
    QTest::newRow("time at the end") << QByteArray("kde-launch-42_TIME123456") << qint64(123456);
    // Counting from the last mark gives 77; the 9 belongs to the text before it.
    QTest::newRow("last mark counts") << QByteArray("a_TIME9_TIME77") << qint64(77);
    // This is 2^32 - 1, the most a quint32 holds, so the next row has to give no time instead of
    // wrapping round to 0.
    QTest::newRow("largest server time") << QByteArray("x_TIME4294967295") << qint64(4294967295);
    QTest::newRow("past 32 bits") << QByteArray("x_TIME4294967296") << qint64(-1);
    QTest::newRow("zero is no time") << QByteArray("x_TIME0") << qint64(-1);
    QTest::newRow("no mark") << QByteArray("plain-id") << qint64(-1);
    QTest::newRow("mark without digits") << QByteArray("x_TIME") << qint64(-1);
    QTest::newRow("digits then more") << QByteArray("x_TIME12ab") << qint64(-1);
    QTest::newRow("sign") << QByteArray("x_TIME-5") << qint64(-1);
}

void TestStartupNotice::launchTime()
{
    QFETCH(QByteArray, id);
    QFETCH(qint64, time);
    const std::optional<quint32> found = StartupNotice::launchTime(id);
    // A quint32 is never negative, so -1 cannot be mistaken for a time that was found.
    QCOMPARE(found ? qint64(*found) : qint64(-1), time);
}

void TestStartupNotice::removeMessage_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("plain") << QByteArray("host-1-2_TIME3") << QByteArray("remove: ID=host-1-2_TIME3");
    // The id is put in quotes and its own quote gets a backslash: a"b is sent as "a\"b". A plain
    // id, as above, goes without quotes.
    QTest::newRow("quote") << QByteArray("a\"b") << QByteArray("remove: ID=\"a\\\"b\"");
    QTest::newRow("backslash") << QByteArray("a\\b") << QByteArray("remove: ID=\"a\\\\b\"");
    QTest::newRow("space") << QByteArray("a b") << QByteArray("remove: ID=\"a b\"");
}

void TestStartupNotice::removeMessage()
{
    QFETCH(QByteArray, id);
    QTEST(StartupNotice::removeMessage(id), "message");
}

void TestStartupNotice::pieces_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("count");
    QTest::newRow("short") << QByteArray("remove: ID=a") << 1;
    QTest::newRow("19 bytes and the NUL fill one") << QByteArray(19, 'x') << 1;
    // 20 bytes and the NUL make 21, so a second piece carries the NUL and 19 bytes of padding.
    QTest::newRow("20 bytes need a second for the NUL") << QByteArray(20, 'x') << 2;
    // 46 bytes and the NUL make 47, which takes three pieces, 60 bytes in all.
    QTest::newRow("long") << QByteArray("remove: ID=desk-1234-host-xdg_launch0_TIME5551") << 3;
}

void TestStartupNotice::pieces()
{
    QFETCH(QByteArray, message);
    QFETCH(int, count);
    const QList<QByteArray> pieces = StartupNotice::pieces(message);
    QCOMPARE(pieces.size(), count);
    QByteArray joined;
    for (const QByteArray &piece : pieces) {
        // An X11 client message carries 20 bytes of data, so even the last piece is filled up to
        // that size.
        QCOMPARE(piece.size(), 20);
        joined += piece;
    }
    // The message, its NUL, then padding NULs only.
    QCOMPARE(joined.left(message.size()), message);
    // Everything after the message has to be NUL, and the piece count checked above leaves room
    // for at least one.
    QVERIFY(joined.mid(message.size()).count('\0') == joined.size() - message.size());
}

QTEST_APPLESS_MAIN(TestStartupNotice)
#include "tst_startup_notice.moc"
