#include "platform/UserDefaults.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestUserDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changeMadeWhileSavingFailsStaysForTheRun();

private:
    // What the file itself holds, read under a name no settings object has cached.
    static QByteArray onDisk()
    {
        QFile file(UserDefaults::filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

// A full disk must not make a change the user just made come undone within the run,
// and must not turn every later reading into another failing write.
void TestUserDefaults::changeMadeWhileSavingFailsStaysForTheRun()
{
    TestEnvironment env;
    UserDefaults::open()->setValue(QStringLiteral("v2_theme"), QStringLiteral("light"));
    const QByteArray saved = onDisk();
    QVERIFY(saved.contains("v2_theme=light"));
    {
        WriteFault fault(QStringLiteral("HourloomV2.conf"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Couldn't save settings file .*this run keeps the new values")));
        UserDefaults::open()->setValue(QStringLiteral("v2_theme"), QStringLiteral("dark"));
        QCOMPARE(fault.attempts(), 1);
        QCOMPARE(onDisk(), saved);
        QCOMPARE(UserDefaults::open()->value(QStringLiteral("v2_theme")).toString(), QStringLiteral("dark"));
        QCOMPARE(fault.attempts(), 1); // reading is no change

        UserDefaults::open()->setValue(QStringLiteral("v2_shows_dock_icon"), false);
        QCOMPARE(fault.attempts(), 2); // said once: no second warning
        QCOMPARE(onDisk(), saved);
        QCOMPARE(UserDefaults::open()->value(QStringLiteral("v2_theme")).toString(), QStringLiteral("dark"));
    }
    UserDefaults::open()->setValue(QStringLiteral("v2_break_interval_minutes"), 50);
    const QByteArray now = onDisk();
    QVERIFY2(now.contains("v2_theme=dark") && now.contains("v2_shows_dock_icon=false")
                 && now.contains("v2_break_interval_minutes=50"),
             now.constData());
}

QTEST_MAIN(TestUserDefaults)
#include "tst_user_defaults.moc"
