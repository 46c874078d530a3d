/*
 * Checks how a version string becomes crash-reporter settings, and that a reporter started without
 * an endpoint counts as started yet sends nothing. The table rows vary the version and compare the
 * derived release and environment; the last test takes the settings for one version and passes
 * them to a real reporter.
 */
#include "platform/CrashReporter.h"

#include <QTest>

class TestCrashReporter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settings_data();
    void settings();
    void fixedSettingsSendNothing();
};

void TestCrashReporter::settings_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("environment");
    QTest::newRow("beta") << "2.3.0-beta.1" << "hourloom-v2@2.3.0-beta.1" << "beta";
    // The match on "beta" minds case: "2.3.0-Beta" keeps its spelling in the release but lands in
    // production.
    QTest::newRow("capital Beta is not beta") << "2.3.0-Beta" << "hourloom-v2@2.3.0-Beta" << "production";
    QTest::newRow("release") << "2.2.0" << "hourloom-v2@2.2.0" << "production";
    // An empty version becomes the word "unknown" after the @, so the release is never left
    // without one.
    QTest::newRow("no version") << "" << "hourloom-v2@unknown" << "production";
}

void TestCrashReporter::settings()
{
    QFETCH(QString, version);
    QFETCH(QString, release);
    QFETCH(QString, environment);
    const CrashReporterSettings s = crashReporterSettings(version);
    QCOMPARE(s.release, release);
    QCOMPARE(s.environment, environment);
}

void TestCrashReporter::fixedSettingsSendNothing()
{
    const CrashReporterSettings s = crashReporterSettings(QStringLiteral("2.2.0"));
    QCOMPARE(s.tracesSampleRate, 0.0);
    QVERIFY(!s.autoSessionTracking);
    QVERIFY(!s.sendDefaultPii);
    QVERIFY(!s.debug);
    QVERIFY(s.endpoint.isEmpty()); // none configured for this build
    CrashReporter reporter;
    reporter.start(s);
    QVERIFY(reporter.isStarted());
    QVERIFY(!reporter.sendsReports());
}

QTEST_GUILESS_MAIN(TestCrashReporter)
#include "tst_crash_reporter.moc"
