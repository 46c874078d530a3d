/*
 * Checks that an album choice is stored as bare UTF-8 text and read back, and that album files
 * which are missing, blank, oversized or malformed read as no album or an empty list. Each test
 * creates a TestEnvironment first; the store's functions take no path and work in that
 * environment's data folder, so it must exist before the first call and outlive the last.
 */
#include "tracker/LightroomAlbumStore.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QFileInfo>
#include <QTest>

using OptionalText = std::optional<QString>;
// Allows an optional text as a data column, where nullopt means no album is chosen.
Q_DECLARE_METATYPE(OptionalText)

class TestLightroomAlbumStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void selectStoresBareName_data();
    void selectStoresBareName();
    void selectOverwritesAndSurvivesFailedWrite();
    void readsTrimmedAndAbsent_data();
    void readsTrimmedAndAbsent();
    void knownAlbums_data();
    void knownAlbums();
};

void TestLightroomAlbumStore::selectStoresBareName_data()
{
    QTest::addColumn<OptionalText>("album");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<OptionalText>("readBack");
    // Trimming happens before the write: the stored bytes already lack the blanks and the line
    // end.
    QTest::newRow("padded name") << OptionalText(QStringLiteral("  Wedding 2024\n"))
                                 << QByteArray("Wedding 2024") << OptionalText(QStringLiteral("Wedding 2024"));
    QTest::newRow("automatic") << OptionalText() << QByteArray() << OptionalText();
    // Trims to nothing and so ends exactly like "automatic": an empty file and no album.
    QTest::newRow("blanks only") << OptionalText(QStringLiteral(" \t\n ")) << QByteArray() << OptionalText();
    QTest::newRow("non-ascii") << OptionalText(QStringLiteral("Île-de-France ☀"))
                               << QStringLiteral("Île-de-France ☀").toUtf8()
                               << OptionalText(QStringLiteral("Île-de-France ☀"));
}

void TestLightroomAlbumStore::selectStoresBareName()
{
    QFETCH(OptionalText, album);
    QFETCH(QByteArray, stored);
    QFETCH(OptionalText, readBack);
    TestEnvironment env;
    LightroomAlbumStore::select(album);
    // "Automatic" is an empty file, not a removed one: the tracker tells the two apart.
    QVERIFY(QFileInfo(env.dataFile(LightroomAlbumStore::kSelectedAlbumFileName)).isFile());
    QCOMPARE(env.readDataFile(LightroomAlbumStore::kSelectedAlbumFileName), stored);
    QCOMPARE(LightroomAlbumStore::selectedAlbum(), readBack);
}

void TestLightroomAlbumStore::selectOverwritesAndSurvivesFailedWrite()
{
    TestEnvironment env;
    LightroomAlbumStore::select(QStringLiteral("First"));
    LightroomAlbumStore::select(QStringLiteral("Second"));
    QCOMPARE(LightroomAlbumStore::selectedAlbum(), OptionalText(QStringLiteral("Second")));
    {
        // Makes writes to this file name fail until the block ends. One attempt shows that
        // select() did try, and did not retry.
        WriteFault fault(LightroomAlbumStore::kSelectedAlbumFileName);
        LightroomAlbumStore::select(QStringLiteral("Third"));
        QCOMPARE(fault.attempts(), 1);
    }
    // A failed write must leave the old choice whole; truncating the file before writing would
    // lose "Second" here.
    QCOMPARE(LightroomAlbumStore::selectedAlbum(), OptionalText(QStringLiteral("Second")));
}

void TestLightroomAlbumStore::readsTrimmedAndAbsent_data()
{
    QTest::addColumn<QByteArray>("content"); // "<missing>" leaves the file out
    QTest::addColumn<OptionalText>("expected");
    QTest::newRow("missing") << QByteArray("<missing>") << OptionalText();
    QTest::newRow("line end only") << QByteArray("\n") << OptionalText();
    QTest::newRow("empty") << QByteArray() << OptionalText();
    // Reading trims as well, so a file written with a tab or a Windows line end still gives the
    // bare name.
    QTest::newRow("padded") << QByteArray("\t Client shoot \r\n") << OptionalText(QStringLiteral("Client shoot"));
    // 204800 bytes are over the size limit. The result is no album, not a name cut short.
    QTest::newRow("huge") << QByteArray(200 * 1024, 'a') << OptionalText();
}

void TestLightroomAlbumStore::readsTrimmedAndAbsent()
{
    QFETCH(QByteArray, content);
    QFETCH(OptionalText, expected);
    TestEnvironment env;
    // Both files get the same bytes, so one expected value covers both readers.
    if (content != "<missing>") {
        QVERIFY(env.writeDataFile(LightroomAlbumStore::kAutoAlbumFileName, content));
        QVERIFY(env.writeDataFile(LightroomAlbumStore::kSelectedAlbumFileName, content));
    }
    QCOMPARE(LightroomAlbumStore::autoAlbum(), expected);
    QCOMPARE(LightroomAlbumStore::selectedAlbum(), expected);
}

void TestLightroomAlbumStore::knownAlbums_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("missing") << QByteArray("<missing>") << QStringList();
    QTest::newRow("empty array") << QByteArray("[]") << QStringList();
    // The order of the file is kept; sorting would move "alpha".
    QTest::newRow("texts in order") << QByteArray(R"(["Zeta", "alpha", "Zeta copy"])")
                                    << QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha"),
                                                   QStringLiteral("Zeta copy")};
    // One entry that is not text voids the whole list; "a" is not kept on its own.
    QTest::newRow("a number among texts") << QByteArray(R"(["a", 1])") << QStringList();
    // The list must be the top-level value; an array inside an object is not searched for.
    QTest::newRow("object") << QByteArray(R"({"albums": ["a"]})") << QStringList();
    QTest::newRow("not json") << QByteArray("[\"a\",") << QStringList();
}

void TestLightroomAlbumStore::knownAlbums()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    TestEnvironment env;
    if (content != "<missing>")
        QVERIFY(env.writeDataFile(LightroomAlbumStore::kAlbumListFileName, content));
    QCOMPARE(LightroomAlbumStore::knownAlbums(), expected);
}

QTEST_GUILESS_MAIN(TestLightroomAlbumStore)
#include "tst_lightroom_album_store.moc"
