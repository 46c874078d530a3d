/*
 * Checks where the data folder lies and how JSON files in it are read, edited and written. An edit
 * hands the parsed object or array to a callback, which changes it in memory and returns whether
 * to write. The result then tells a written file from an unchanged one, a refused one and a failed
 * write. What the tests protect throughout is existing data: unusable files keep their bytes, and
 * members that the callback leaves alone survive.
 */
#include "data/AppDataPaths.h"
#include "data/JsonFile.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class TestJsonFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dataFolderLocation();
    void writeCreatesMissingParents();
    void prettySortedOutput();
    void guardedEditKeepsUnusableFile_data();
    void guardedEditKeepsUnusableFile();
    void editKeepsForeignMembers();
    void failedWriteLeavesOldBytes();
    void oddStringsSurviveAnEdit_data();
    void oddStringsSurviveAnEdit();
};

void TestJsonFile::dataFolderLocation()
{
    TestEnvironment env;
    AppDataPaths::setDirForTesting(QString()); // recompute from the environment
    // The expected folder lies below the test's own root, so TestEnvironment has to be in place
    // before the path is worked out again.
    QCOMPARE(AppDataPaths::appSupportDir(), env.root() + QStringLiteral("/data/Hourloom"));
    QVERIFY(!QFileInfo::exists(AppDataPaths::appSupportDir())); // reading creates nothing
}

void TestJsonFile::writeCreatesMissingParents()
{
    TestEnvironment env;
    // Neither "missing" nor "parent" exists, so the write has to create the whole chain and not
    // just the last folder.
    const QString deep = env.root() + QStringLiteral("/missing/parent/Hourloom");
    AppDataPaths::setDirForTesting(deep);
    QVERIFY(JsonFile::write(QStringLiteral("x.json"), QJsonObject{{QStringLiteral("a"), 1}}));
    QVERIFY(QFileInfo::exists(deep + QStringLiteral("/x.json")));
}

void TestJsonFile::prettySortedOutput()
{
    // The keys are given in reverse order, so sorted output cannot come from the order of
    // insertion.
    const QJsonObject o{{QStringLiteral("zeta"), 1}, {QStringLiteral("alpha"), QJsonArray{1, 2}}};
    const QByteArray pretty = JsonFile::serialize(o);
    QVERIFY(pretty.indexOf("alpha") < pretty.indexOf("zeta"));
    // More than three line breaks stand for an indented layout without fixing its exact form.
    QVERIFY(pretty.count('\n') > 3);
    // Only object keys are sorted; the order of array elements carries meaning, so "b" stays
    // before "a". The compact form also ends without a line break.
    QCOMPARE(JsonFile::serialize(QJsonArray{QStringLiteral("b"), QStringLiteral("a")}, JsonFile::Format::Compact),
             QByteArray(R"(["b","a"])"));
}

void TestJsonFile::guardedEditKeepsUnusableFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("invalid") << QByteArray("{oops");
    QTest::newRow("array where object") << QByteArray("[1,2]");
    // A file of length zero is refused like broken JSON. That differs from a missing file, which
    // an edit accepts as a start.
    QTest::newRow("empty file") << QByteArray("");
}

void TestJsonFile::guardedEditKeepsUnusableFile()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    env.writeDataFile(QStringLiteral("f.json"), bytes);
    // The callback always asks for a write, so a Refused result can come only from the content of
    // the file.
    const auto result = JsonFile::editObject(QStringLiteral("f.json"), [](QJsonObject &o) {
        o.insert(QStringLiteral("k"), 1);
        return true;
    });
    QCOMPARE(result, JsonFile::EditResult::Refused);
    QCOMPARE(env.readDataFile(QStringLiteral("f.json")), bytes);
}

void TestJsonFile::editKeepsForeignMembers()
{
    TestEnvironment env;
    // The file is missing and the callback declines, so the result is Unchanged and no empty file
    // may appear.
    QCOMPARE(JsonFile::editObject(QStringLiteral("f.json"), [](QJsonObject &) { return false; }),
             JsonFile::EditResult::Unchanged);
    QVERIFY(!QFileInfo::exists(env.dataFile(QStringLiteral("f.json"))));

    env.writeDataFile(QStringLiteral("f.json"), R"({"foreign":{"nested":[1,{"x":null}]},"mine":1})");
    QCOMPARE(JsonFile::editObject(QStringLiteral("f.json"), [](QJsonObject &o) {
                 o.insert(QStringLiteral("mine"), 2);
                 return true;
             }),
             JsonFile::EditResult::Written);
    const auto read = JsonFile::read(QStringLiteral("f.json"), JsonFile::TopLevel::Object);
    // The nested null must come back as null and not vanish. The outer parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    QCOMPARE(read.value.toObject().value(QStringLiteral("foreign")).toObject(),
             (QJsonObject{{QStringLiteral("nested"), QJsonArray{1, QJsonObject{{QStringLiteral("x"), QJsonValue::Null}}}}}));
    QCOMPARE(read.value.toObject().value(QStringLiteral("mine")).toInt(), 2);
}

void TestJsonFile::failedWriteLeavesOldBytes()
{
    TestEnvironment env;
    env.writeDataFile(QStringLiteral("f.json"), "[1]");
    // Set up after the file is in place, so that the edit's own write is what fails.
    WriteFault fault;
    QCOMPARE(JsonFile::editArray(QStringLiteral("f.json"), [](QJsonArray &a) {
                 a.append(2);
                 return true;
             }),
             JsonFile::EditResult::WriteFailed);
    // The appended 2 existed only in memory; the file on disk still holds the old array.
    QCOMPARE(env.readDataFile(QStringLiteral("f.json")), QByteArray("[1]"));
    QCOMPARE(QDir(env.dataDir()).entryList(QDir::Files).size(), 1); // no temporary left behind
}

void TestJsonFile::oddStringsSurviveAnEdit_data()
{
    QTest::addColumn<QString>("text");
    // U+FEFF at the start of a text is often dropped by decoders as a mere encoding mark; here it
    // is part of the data and has to stay.
    const QChar mark(0xFEFF);
    QTest::newRow("byte order mark first") << QString(mark) + QStringLiteral("rates");
    QTest::newRow("only marks") << QString(2, mark);
    QTest::newRow("mark inside and last") << QStringLiteral("a") + mark + QStringLiteral("b") + mark;
    // A NUL in the middle would cut the text short wherever it is handled as a C string.
    QTest::newRow("nul and controls") << QStringLiteral("a") + QChar(0) + QChar(0x1f) + QChar(0x7f);
    QTest::newRow("separators and noncharacters") << QString(QChar(0x2028)) + QChar(0xFFFE) + QChar(0xFFFF);
    // The first character needs four bytes in UTF-8 and a surrogate pair in a QString, so both
    // halves have to survive together.
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("\xF0\x9F\x98\x80 caf\xC3\xA9");
    // Quote, backslash, line break and tab have to be escaped in JSON, so they must be escaped and
    // read back without loss.
    QTest::newRow("escapes") << QStringLiteral("\\\"/\n\t");
}

// What the file held, as raw bytes from another writer, comes back exactly after an
// edit of another member, as key and as text, nested or not.
void TestJsonFile::oddStringsSurviveAnEdit()
{
    QFETCH(QString, text);
    TestEnvironment env;
    const QJsonObject inner{{text, text}};
    const QJsonObject original{{text, text}, {QStringLiteral("nested"), QJsonArray{inner}}};
    // Qt writes a byte order mark raw, as another program might.
    env.writeDataFile(QStringLiteral("f.json"), QJsonDocument(original).toJson(QJsonDocument::Compact));

    QCOMPARE(JsonFile::editObject(QStringLiteral("f.json"), [](QJsonObject &o) {
                 o.insert(QStringLiteral("mine"), 1);
                 return true;
             }),
             JsonFile::EditResult::Written);
    QJsonObject expected = original;
    expected.insert(QStringLiteral("mine"), 1);
    // Comparing the whole object also catches a key that was altered, lost or merged with another,
    // not just a changed text.
    QCOMPARE(JsonFile::read(QStringLiteral("f.json"), JsonFile::TopLevel::Object).value.toObject(), expected);
}

QTEST_GUILESS_MAIN(TestJsonFile)
#include "tst_json_file.moc"
