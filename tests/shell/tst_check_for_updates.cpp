/*
 * Exercises the update command at two levels: the view and its model against a fake updater whose
 * answer the test sets by hand, then the feed-based updater with no feed, a plain http address and
 * a local file. The fake counts checks and announces availability, so the first tests can tell a
 * reaction to the signal from a reaction to the click. The feed tests watch the same signal and
 * search the application's top-level widgets for the alert that offers a version.
 */
#include "kit/BrandAlert.h"
#include "shell/CheckForUpdatesView.h"
#include "shell/FeedUpdater.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

class FakeUpdater final : public Updater
{
public:
    bool canCheck = false;
    int checks = 0;
    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdates() override { ++checks; }
    // Stores the value before emitting, so a slot that asks canCheckForUpdates() during the signal
    // gets the new answer. It emits for an unchanged value too.
    void report(bool value)
    {
        canCheck = value;
        Q_EMIT canCheckForUpdatesChanged(value);
    }
};

BrandAlert *openAlert()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BrandAlert *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

}

class TestCheckForUpdates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandFollowsTheUpdater();
    void eachBuildStartsFromTheCurrentValue();
    void withoutFeedNothingCanBeChecked_data();
    void withoutFeedNothingCanBeChecked();
    void feedOffersANewerVersion();
};

void TestCheckForUpdates::commandFollowsTheUpdater()
{
    FakeUpdater updater;
    CheckForUpdatesView view(updater);
    QCOMPARE(view.action()->text(), QStringLiteral("Check for Updates…"));
    QVERIFY(!view.action()->isEnabled());
    updater.report(true);
    QVERIFY(view.action()->isEnabled());
    view.action()->trigger();
    QCOMPARE(updater.checks, 1);
    QVERIFY(view.action()->isEnabled()); // a click changes nothing by itself
    updater.report(false);
    QVERIFY(!view.action()->isEnabled());
}

void TestCheckForUpdates::eachBuildStartsFromTheCurrentValue()
{
    FakeUpdater updater;
    updater.canCheck = true;
    CheckForUpdatesViewModel model(updater);
    // No signal has been sent yet, so this answer must come from asking the updater.
    QVERIFY(model.canCheckForUpdates());
    QSignalSpy changed(&model, &CheckForUpdatesViewModel::canCheckForUpdatesChanged);
    // Repeats what the model already holds, which it must not pass on as a change.
    updater.report(true);
    QCOMPARE(changed.count(), 0);
}

void TestCheckForUpdates::withoutFeedNothingCanBeChecked_data()
{
    QTest::addColumn<QUrl>("feed");
    QTest::newRow("none") << QUrl();
    QTest::newRow("plain http") << QUrl(QStringLiteral("http://example.com/feed.json"));
}

void TestCheckForUpdates::withoutFeedNothingCanBeChecked()
{
    QFETCH(QUrl, feed);
    FeedUpdater updater{feed};
    QVERIFY(!updater.canCheckForUpdates());
    QSignalSpy changed(&updater, &Updater::canCheckForUpdatesChanged);
    updater.checkForUpdates();
    QCOMPARE(changed.count(), 0);
    QVERIFY(!openAlert());
}

void TestCheckForUpdates::feedOffersANewerVersion()
{
    TestEnvironment env;
    const QString feed = env.root() + QStringLiteral("/feed.json");
    QFile file(feed);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"version": "99.0.0", "url": "https://example.com/Hourloom.AppImage"})");
    file.close();

    FeedUpdater updater{QUrl::fromLocalFile(feed)};
    QVERIFY(updater.canCheckForUpdates());
    QSignalSpy changed(&updater, &Updater::canCheckForUpdatesChanged);
    updater.checkForUpdates();
    // Availability drops before checkForUpdates() returns and comes back through the event loop:
    // true to false to true, hence two signals.
    QVERIFY(!updater.canCheckForUpdates());
    QTRY_VERIFY(updater.canCheckForUpdates());
    QCOMPARE(changed.count(), 2);
    BrandAlert *box = nullptr;
    QTRY_VERIFY((box = openAlert()));
    QCOMPARE(box->title(), QStringLiteral("Hourloom 99.0.0 is available"));
    box->close();
}

QTEST_MAIN(TestCheckForUpdates)
#include "tst_check_for_updates.moc"
