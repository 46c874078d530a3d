/*
 * Checks reading and writing of desktop entry files, above all that a program path written into an
 * autostart entry comes back from it unchanged. Splitting an Exec value is tested first by itself,
 * then as the last step of a round trip: entry text is written to a file, its Exec key read and
 * the value split. The final test registers a login item in a temporary configuration folder and
 * follows its status.
 */
#include "platform/AutostartLoginItem.h"
#include "platform/DesktopEntry.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestDesktopEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitExec_data();
    void splitExec();
    void programSurvivesTheAutostartEntry_data();
    void programSurvivesTheAutostartEntry();
    void readKeyLooksOnlyInTheMainGroup();
    void registerWritesTheEntryOnce();
};

namespace {
// True only if every byte was accepted. The file is closed when f goes out of scope, so the reader
// that follows sees the whole text.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
}

void TestDesktopEntry::splitExec_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << "/opt/hourloom/hourloom --hidden" << QStringList{"/opt/hourloom/hourloom", "--hidden"};
    // Quotes hold the path together across its space, and the field code %U is passed on as it
    // stands.
    QTest::newRow("quoted with field code") << "\"/home/me/My Apps/Hourloom.AppImage\" %U"
                                            << QStringList{"/home/me/My Apps/Hourloom.AppImage", "%U"};
    // Without the C++ escaping the value is "/a/\"b\" \$c\\d"; inside quotes each backslash drops
    // away and keeps the character after it, which gives /a/"b" $c\d as one argument.
    QTest::newRow("escapes inside quotes") << "\"/a/\\\"b\\\" \\$c\\\\d\"" << QStringList{"/a/\"b\" $c\\d"};
    QTest::newRow("double percent") << "run 100%%" << QStringList{"run", "100%"};
    QTest::newRow("extra spaces") << "  a   b  " << QStringList{"a", "b"};
    // Empty quotes still make an argument, while runs of spaces, as in the row above, make none.
    QTest::newRow("empty quoted argument") << "a \"\"" << QStringList{"a", ""};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestDesktopEntry::splitExec()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, arguments);
    QCOMPARE(DesktopEntry::splitExec(exec), arguments);
}

void TestDesktopEntry::programSurvivesTheAutostartEntry_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("plain") << "/usr/bin/HourloomV2";
    QTest::newRow("space") << "/home/me/My Apps/Hourloom.AppImage";
    QTest::newRow("shell characters") << "/tmp/a;b$(id)`x`&c|d";
    QTest::newRow("quote and backslash") << "/tmp/a\"b\\c";
    // A % begins a field code in an Exec line, yet the path has to read back with its single %.
    QTest::newRow("percent") << "/tmp/100%/Hourloom";
    // Written raw, the line break would end the value and begin a second Exec line.
    QTest::newRow("line break") << "/tmp/a\nExec=/bin/evil";
}

// Whatever the path, the entry starts exactly this program and nothing else.
void TestDesktopEntry::programSurvivesTheAutostartEntry()
{
    QFETCH(QString, program);
    TestEnvironment env;
    const QString path = env.root() + QStringLiteral("/entry.desktop");
    QVERIFY(writeFile(path, AutostartLoginItem::entryText(program)));
    QCOMPARE(DesktopEntry::splitExec(DesktopEntry::readKey(path, QStringLiteral("Exec"))), QStringList{program});
    QCOMPARE(DesktopEntry::readKey(path, QStringLiteral("Name")), QStringLiteral("Hourloom"));
}

void TestDesktopEntry::readKeyLooksOnlyInTheMainGroup()
{
    TestEnvironment env;
    const QString path = env.root() + QStringLiteral("/x.desktop");
    // Four other Exec lines surround the right one: two commented out, one in an action group
    // before and one in a group after. The right value also loses the spaces around its equals
    // sign, and its \s is read as a space.
    QVERIFY(writeFile(path, "# Exec=/commented\n[Desktop Action new]\nExec=/action\n"
                            "[Desktop Entry]\nName=X\n# Exec=/commented\nExec = /right\\sone\n"
                            "[Other]\nExec=/other\n"));
    QCOMPARE(DesktopEntry::readKey(path, QStringLiteral("Exec")), QStringLiteral("/right one"));
    QCOMPARE(DesktopEntry::readKey(path, QStringLiteral("TryExec")), QString());
    QCOMPARE(DesktopEntry::readKey(env.root() + QStringLiteral("/missing.desktop"), QStringLiteral("Exec")), QString());

    // The Exec line is valid and comes first, but the padding takes the file past 2 MiB, and then
    // readKey returns nothing at all.
    QByteArray huge = "[Desktop Entry]\nExec=/huge\n";
    huge += QByteArray(2 * 1024 * 1024, '#');
    QVERIFY(writeFile(path, huge));
    QCOMPARE(DesktopEntry::readKey(path, QStringLiteral("Exec")), QString());
}

void TestDesktopEntry::registerWritesTheEntryOnce()
{
    TestEnvironment env;
    AutostartLoginItem item;
    const QString expected = env.configDir() + QStringLiteral("/autostart/com.vantle.hourloom.v2.desktop");
    QCOMPARE(AutostartLoginItem::entryPath(), expected);
    QCOMPARE(item.status(), ServiceStatus::NotRegistered);
    QVERIFY(item.registerItem().isOk());
    QCOMPARE(item.status(), ServiceStatus::Enabled);
    // The stored value may be quoted or escaped, so it is split before it is compared with the
    // program path.
    QCOMPARE(DesktopEntry::splitExec(DesktopEntry::readKey(expected, QStringLiteral("Exec"))),
             QStringList{AutostartLoginItem::programPath()});

    // A folder where the entry should go: a clear failure, not success.
    QVERIFY(QFile::remove(expected));
    QVERIFY(QDir().mkpath(expected));
    QCOMPARE(item.registerItem().kind, ServiceOutcome::Kind::Failed);
}

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_desktop_entry.moc"
