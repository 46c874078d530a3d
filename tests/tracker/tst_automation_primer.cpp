/*
 * Checks which running applications the primer asks consent for, and on which thread. A case fills
 * a fake application list and a fake consent backend, starts the primer through the shared()
 * accessors and waits for its future. The fakes therefore have to exist before shared() is called.
 */
#include "tracker/AutomationPrimer.h"
#include "support/FakeConsent.h"
#include "support/FakeRunningApplications.h"
#include "support/TestEnvironment.h"

#include <QTest>

using AutomationPrimer::Result;
Q_DECLARE_METATYPE(QList<Result>)

class TestAutomationPrimer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void primeRunningApps_data();
    void primeRunningApps();
    void questionsAreAskedOffTheCallingThread();
};

void TestAutomationPrimer::primeRunningApps_data()
{
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QList<Result>>("expected");
    // The last id is one letter short of "com.apple.logic", so a comparison made the wrong way
    // round would show here.
    QTest::newRow("nothing supported") << QStringList{"firefox", "", "com.apple.logi"} << QStringList{}
                                       << QList<Result>{};
    QTest::newRow("logic twice is one entry")
        << QStringList{"com.apple.logic10", "bash", "com.apple.logic10"} << QStringList{}
        << QList<Result>{{"Logic Pro", "com.apple.logic10", true}};
    QTest::newRow("prefix match keeps the whole id, lower-cased")
        << QStringList{"COM.Apple.MobileLogic.Extra"} << QStringList{}
        << QList<Result>{{"Logic Pro", "com.apple.mobilelogic.extra", true}};
    // Photoshop is refused under its lower-case id although it runs with a capital P, and its
    // entry stays in the list with false.
    QTest::newRow("running order, not table order")
        << QStringList{"com.adobe.Photoshop", "com.apple.FinalCut"} << QStringList{"com.adobe.photoshop"}
        << QList<Result>{{"Photoshop", "com.adobe.photoshop", false}, {"Final Cut Pro", "com.apple.finalcut", true}};
}

void TestAutomationPrimer::primeRunningApps()
{
    QFETCH(QStringList, running);
    QFETCH(QStringList, refused);
    QFETCH(QList<Result>, expected);
    TestEnvironment env;
    FakeRunningApplications apps;
    FakeConsent consent;
    // Repeated ids get different process numbers, so the two Logic entries are separate processes,
    // 100 and 102.
    for (int i = 0; i < running.size(); ++i)
        apps.add(100 + i, running[i]);
    for (const QString &id : refused)
        consent.refused.insert(id.toUtf8());

    QFuture<QList<Result>> future = AutomationPrimer::primeRunningApps(RunningApplications::shared(), ConsentBackend::shared());
    future.waitForFinished();
    QCOMPARE(future.result(), expected);
    // One question per result: two Logic processes lead to a single question.
    QCOMPARE(consent.asked().size(), expected.size());
}

void TestAutomationPrimer::questionsAreAskedOffTheCallingThread()
{
    TestEnvironment env;
    FakeRunningApplications apps;
    FakeConsent consent;
    apps.add(1, QStringLiteral("com.adobe.illustrator"));
    apps.add(2, QStringLiteral("com.adobe.InDesign"));
    QFuture<QList<Result>> future = AutomationPrimer::primeRunningApps(RunningApplications::shared(), ConsentBackend::shared());
    future.waitForFinished();
    QCOMPARE(consent.asked(), QStringList({"com.adobe.illustrator", "com.adobe.indesign"}));
    // Waiting for the future blocks this thread, so the questions must have been asked elsewhere.
    for (QThread *thread : consent.askingThreads())
        QVERIFY(thread != QThread::currentThread());
}

QTEST_GUILESS_MAIN(TestAutomationPrimer)
#include "tst_automation_primer.moc"
