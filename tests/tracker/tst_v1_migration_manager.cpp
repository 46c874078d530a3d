/*
 * Checks how the first generation of the app is found through its desktop entry and then retired:
 * running copies are asked to quit, its old user service is stopped and removed, and its program
 * goes to the trash. Each retirement test sets up a temporary environment and fakes for processes,
 * services and trash, passes the URL found by v1AppURL() to retireV1(), and compares the fakes'
 * records with the result. The fakes must be in place before platform() is called, as it fetches
 * the shared instances at that moment.
 */
#include "tracker/V1MigrationManager.h"
#include "support/FakeRunningApplications.h"
#include "support/FakeTrash.h"
#include "support/FakeUserServices.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using V1MigrationManager::MigrationResult;

namespace {
const QString kAgentUnit = QStringLiteral("com.vantle.hourloom.menubar.service");

// Creates missing parent folders and replaces old content, so a second call for the same path
// changes the file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A first generation installed as an AppImage, with its desktop entry in dataHome.
QString installV1(const QString &dataHome, const QString &appPath)
{
    writeFile(appPath, "ELF");
    // The path is quoted because it may hold spaces; %U is the desktop entry's place for URLs and
    // no part of the program path.
    const QByteArray exec = "\"" + appPath.toUtf8() + "\" %U";
    writeFile(dataHome + QStringLiteral("/applications/com.vantle.hourloom.desktop"),
              "[Desktop Entry]\nType=Application\nName=Hourloom\nExec=" + exec + "\n");
    return appPath;
}

// Built anew at each call, so it picks up the fakes of the running test.
V1MigrationManager::Platform platform()
{
    return {RunningApplications::shared(), Trash::shared(), UserServiceManager::shared()};
}

// The old unit's file, which retiring removes between disabling the unit and reloading the
// manager.
QString legacyAgentPath(const TestEnvironment &env)
{
    return env.configDir() + QStringLiteral("/systemd/user/com.vantle.hourloom.menubar.service");
}
}

class TestV1MigrationManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void v1AppURL_data();
    void v1AppURL();
    void nothingInstalledTouchesNothing();
    void retireQuitsBootsOutAndTrashes();
    void installedButNotRunningAsksNoQuit();
    void trashFailures_data();
    void trashFailures();
    void onlyTheOfferedFileIsRetired();

private:
    QByteArray m_dataDirs;
};

// Qt Test runs this before each test and each data row, so a value that one test puts in the
// variable does not reach the next.
void TestV1MigrationManager::init()
{
    // Keep the system's own application folders out of the search.
    qputenv("XDG_DATA_DIRS", QByteArray("/nonexistent-hourloom-test"));
}

void TestV1MigrationManager::v1AppURL_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<bool>("createTarget");
    QTest::addColumn<bool>("found");
    // The quotes must be honored and %U dropped, or the path would break at the space.
    QTest::newRow("AppImage with a space") << "\"@ROOT@/Apps/Hourloom v1.AppImage\" %U" << true << true;
    QTest::newRow("program gone") << "@ROOT@/Apps/Hourloom.AppImage" << false << false;
    QTest::newRow("no Exec") << "" << false << false;
    // This row and the next two name folders. Taking one for the program would later send a whole
    // folder to the trash, so none may be found.
    QTest::newRow("names the home folder") << "@ROOT@" << false << false;
    QTest::newRow("names the root") << "/" << false << false;
    QTest::newRow("names a folder") << "@ROOT@/Apps" << true << false;
    // The text file does exist, since the test writes it for every row, so existence alone is not
    // enough.
    QTest::newRow("names a file that is no program") << "@ROOT@/Apps/Hourloom.txt" << false << false;
    QTest::newRow("bare name not on PATH") << "hourloom-v1-not-installed" << false << false;
}

void TestV1MigrationManager::v1AppURL()
{
    QFETCH(QString, exec);
    QFETCH(bool, createTarget);
    QFETCH(bool, found);
    TestEnvironment env;
    // The rows hold a placeholder because the temporary root exists only once the environment is
    // built.
    exec.replace(QStringLiteral("@ROOT@"), env.root());
    // Chooses the program name that the row's Exec uses; it is created only if the row asks for
    // it.
    const QString target = env.root() + QStringLiteral("/Apps/") +
                           (exec.contains(QLatin1String("v1")) ? QStringLiteral("Hourloom v1.AppImage")
                                                               : QStringLiteral("Hourloom.AppImage"));
    if (createTarget)
        QVERIFY(writeFile(target, "ELF"));
    QVERIFY(writeFile(env.root() + QStringLiteral("/Apps/Hourloom.txt"), "text"));
    QVERIFY(writeFile(env.root() + QStringLiteral("/data/applications/com.vantle.hourloom.desktop"),
                      "[Desktop Entry]\nName=Hourloom\nExec=" + exec.toUtf8() + "\n"));
    QCOMPARE(V1MigrationManager::v1AppURL(), found ? QUrl::fromLocalFile(target) : QUrl());
    // Both questions must agree, whether or not a program is found.
    QCOMPARE(V1MigrationManager::v1IsInstalled(), found);
}

void TestV1MigrationManager::nothingInstalledTouchesNothing()
{
    TestEnvironment env;
    FakeUserServices services;
    FakeRunningApplications apps;
    FakeTrash trash;
    // A matching process and an old unit file are both present, but no desktop entry is. Without a
    // program to retire, neither may be touched.
    apps.add(42, QStringLiteral("com.vantle.hourloom"));
    QVERIFY(writeFile(legacyAgentPath(env), "[Service]\n"));

    QFuture<MigrationResult> future = V1MigrationManager::retireV1(platform(), V1MigrationManager::v1AppURL());
    // With nothing to do, the future is ready on return and needs no waiting.
    QVERIFY(future.isFinished());
    QCOMPARE(future.result().kind, MigrationResult::Kind::NothingToMigrate);
    QVERIFY(apps.terminated.isEmpty());
    QVERIFY(services.log().isEmpty());
    QVERIFY(trash.moved().isEmpty());
    QVERIFY(QFileInfo::exists(legacyAgentPath(env)));
}

void TestV1MigrationManager::retireQuitsBootsOutAndTrashes()
{
    TestEnvironment env;
    // A second copy known to the system folders must stay where it is.
    const QString systemData = env.root() + QStringLiteral("/sysdata");
    // Replaces the value from init() so that the system copy can be found, which makes leaving it
    // alone a real choice.
    qputenv("XDG_DATA_DIRS", systemData.toUtf8());
    installV1(systemData, env.root() + QStringLiteral("/opt/Hourloom.AppImage"));
    const QString app = installV1(env.root() + QStringLiteral("/data"), env.root() + QStringLiteral("/Apps/Hourloom.AppImage"));
    QVERIFY(writeFile(legacyAgentPath(env), "[Service]\n"));

    FakeUserServices services;
    FakeRunningApplications apps;
    FakeTrash trash;
    // Processes 10 and 13 match by application id, 12 only by its program path, and 11 by neither,
    // so the quit request must reach 10, 12 and 13.
    apps.add(10, QStringLiteral("com.vantle.hourloom"));
    apps.add(11, QStringLiteral("bash"), QStringLiteral("/usr/bin/bash"));
    apps.add(12, QStringLiteral("hourloom.appimage"), app);
    apps.add(13, QStringLiteral("com.vantle.hourloom"));
    // The values are whether the move worked, the new place and the error text.
    trash.outcome = {true, env.root() + QStringLiteral("/data/Trash/files/Hourloom.AppImage"), QString()};
    QStringList seen;
    // Notes at each service call whether the unit file still exists, which fixes the order of the
    // steps: stop and disable need the file, and the reload must come after its removal so that
    // the manager forgets the unit.
    services.onCall = [&](const QString &entry) {
        seen << entry + (QFileInfo::exists(legacyAgentPath(env)) ? QStringLiteral(" (file present)") : QStringLiteral(" (file gone)"));
    };

    QFuture<MigrationResult> future = V1MigrationManager::retireV1(platform(), V1MigrationManager::v1AppURL());
    QCOMPARE(apps.terminated, QList<qint64>({10, 12, 13})); // asked at once, not awaited
    future.waitForFinished();
    const MigrationResult result = future.result();
    QCOMPARE(result.kind, MigrationResult::Kind::Completed);
    QCOMPARE(result.trashedURL, QUrl::fromLocalFile(trash.outcome.newLocation));
    // Only the copy in the user's data folder is moved; the one under opt stays.
    QCOMPARE(trash.moved(), QStringList{app});
    QCOMPARE(seen, QStringList({"stop " + kAgentUnit + " (file present)", "disable " + kAgentUnit + " (file present)",
                                "daemon-reload (file gone)"}));
}

void TestV1MigrationManager::installedButNotRunningAsksNoQuit()
{
    TestEnvironment env;
    const QString app = installV1(env.root() + QStringLiteral("/data"), env.root() + QStringLiteral("/Apps/Hourloom.AppImage"));
    FakeUserServices services;
    FakeRunningApplications apps;
    FakeTrash trash;
    // This id merely begins with the old one. Ids must match in full, or the newer app would be
    // asked to quit.
    apps.add(5, QStringLiteral("com.vantle.hourloom.v2"));
    trash.outcome = {true, QStringLiteral("/trash/Hourloom.AppImage"), QString()};

    QFuture<MigrationResult> future = V1MigrationManager::retireV1(platform(), V1MigrationManager::v1AppURL());
    future.waitForFinished();
    QVERIFY(apps.terminated.isEmpty());
    // The service steps do not depend on a running copy.
    QCOMPARE(services.log(), QStringList({"stop " + kAgentUnit, "disable " + kAgentUnit, "daemon-reload"}));
    QCOMPARE(trash.moved(), QStringList{app});
    QCOMPARE(future.result().kind, MigrationResult::Kind::Completed);
}

void TestV1MigrationManager::trashFailures_data()
{
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("reason");
    // A move that reports success but gives no new place still counts as a failure, with a fixed
    // reason.
    QTest::newRow("no new place") << true << QString() << "Trash returned no URL";
    // When the trash refuses, its own error text becomes the reason.
    QTest::newRow("refused") << false << "Permission denied" << "Permission denied";
}

void TestV1MigrationManager::trashFailures()
{
    QFETCH(bool, moved);
    QFETCH(QString, error);
    QFETCH(QString, reason);
    TestEnvironment env;
    const QString app = installV1(env.root() + QStringLiteral("/data"), env.root() + QStringLiteral("/Apps/Hourloom.AppImage"));
    FakeUserServices services;
    FakeRunningApplications apps;
    FakeTrash trash;
    trash.outcome = {moved, QString(), error};

    QFuture<MigrationResult> future = V1MigrationManager::retireV1(platform(), V1MigrationManager::v1AppURL());
    future.waitForFinished();
    const MigrationResult result = future.result();
    QCOMPARE(result.kind, MigrationResult::Kind::Failed);
    // Passing both texts to one arg() call fills them in a single pass, so a percent sign in the
    // path cannot be taken for a placeholder.
    QCOMPARE(result.message, QStringLiteral("Couldn't move %1 to Trash: %2").arg(app, reason));
}

void TestV1MigrationManager::onlyTheOfferedFileIsRetired()
{
    TestEnvironment env;
    const QString shown = installV1(env.root() + QStringLiteral("/data"), env.root() + QStringLiteral("/Apps/Hourloom.AppImage"));
    // Keeps the URL as the user was shown it, before the entry changes.
    const QUrl offered = V1MigrationManager::v1AppURL();
    QCOMPARE(offered, QUrl::fromLocalFile(shown));
    // Between the question and the answer the entry comes to name another program.
    installV1(env.root() + QStringLiteral("/data"), env.root() + QStringLiteral("/Apps/Other.AppImage"));
    FakeUserServices services;
    FakeRunningApplications apps;
    FakeTrash trash;

    QFuture<MigrationResult> future = V1MigrationManager::retireV1(platform(), offered);
    future.waitForFinished();
    // The offered file still exists, but the entry no longer names it. Neither the old nor the new
    // program is moved, and the services are left alone.
    QCOMPARE(future.result().kind, MigrationResult::Kind::NothingToMigrate);
    QVERIFY(trash.moved().isEmpty());
    QVERIFY(services.log().isEmpty());
}

// The included moc file holds the code for the Q_OBJECT class, needed here because that class is
// declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestV1MigrationManager)
#include "tst_v1_migration_manager.moc"
