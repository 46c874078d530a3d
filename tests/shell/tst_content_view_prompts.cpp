/*
 * Checks the dialogs the main window raises by itself: the offer to retire an installed first
 * generation, the result of that, and the welcome wizard. Two stored flags decide what is due, so
 * a test sets the flag of the question it is not about and leaves the other open. Showing the
 * window starts the questions, and the alerts are then found by title among the application's
 * windows and answered through their buttons. Trash, services and running applications are fakes,
 * so the tests can choose an outcome and inspect what was asked for.
 */
#include "kit/BrandAlert.h"
#include "kit/SymbolButton.h"
#include "kit/WelcomeWizardBus.h"
#include "migration/V1MigrationOffer.h"
#include "migration/V1MigrationTexts.h"
#include "platform/UserDefaults.h"
#include "settings/WelcomeTrackingControl.h"
#include "settings/WelcomeWizard.h"
#include "shell/AppContext.h"
#include "shell/ContentView.h"
#include "support/FakeRunningApplications.h"
#include "support/FakeTrackerNotifier.h"
#include "support/FakeTrash.h"
#include "support/FakeUserServices.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreStatusReader.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>

// The questions the main window asks by itself: the offer to retire the first
// generation with its outcome, and the welcome wizard.
namespace {
const QString kDecided = QStringLiteral("v2_migration_decided");
const QString kWelcomeSeen = QStringLiteral("v2_welcome_seen");

// Opens the defaults on each call, so it reads what is stored at that moment. A flag that was
// never set counts as false.
bool flag(const QString &key)
{
    return UserDefaults::open()->value(key, false).toBool();
}

void setFlag(const QString &key)
{
    UserDefaults::open()->setValue(key, true);
}

// A first generation the desktop knows about: its entry and the program it starts.
QString installV1(const TestEnvironment &env)
{
    const QString program = env.root() + QStringLiteral("/opt/Hourloom.AppImage");
    QDir().mkpath(env.root() + QStringLiteral("/opt"));
    QDir().mkpath(env.root() + QStringLiteral("/data/applications"));
    QFile bin(program);
    bin.open(QIODevice::WriteOnly);
    bin.setPermissions(bin.permissions() | QFile::ExeOwner);
    // The entry's Exec line leads to the program, so both files are needed for the installation to
    // be found. Both are closed by their destructors on return, before the caller builds a window.
    QFile entry(env.root() + QStringLiteral("/data/applications/com.vantle.hourloom.desktop"));
    entry.open(QIODevice::WriteOnly);
    entry.write("[Desktop Entry]\nType=Application\nName=Hourloom\nExec=" + program.toUtf8() + "\n");
    return program;
}

// Searches the whole application and not the window's children, so it also finds an alert whose
// window is hidden or destroyed. Hidden alerts are skipped.
BrandAlert *alertTitled(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<BrandAlert *>(widget); box && box->isVisible() && box->title() == title)
            return box;
    return nullptr;
}

QString messageOf(const BrandAlert *box)
{
    return box->message();
}

// Clicks the first button with this label; its handlers run before press() returns, so flags can
// be checked straight afterwards. When no button matches, QFAIL marks the test as failed but
// leaves only this helper, and the caller goes on.
void press(BrandAlert *box, const QString &label)
{
    for (QPushButton *button : box->buttons())
        if (button->text() == label)
            return button->click();
    QFAIL(qPrintable(QStringLiteral("no button ") + label));
}

// The order of the members matters: they are built from top to bottom and destroyed in reverse, so
// the context finds the fakes in place and is gone before they are.
struct Fixture
{
    TestEnvironment env;
    FakeRunningApplications running;
    FakeTrash trash;
    FakeUserServices services;
    FakeTrackerNotifier notifier;
    AppContext context; // over the fakes above
};
}

class TestContentViewPrompts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nothingInstalledDecidesWithoutAsking();
    void cancelDecidesAndRetiresNothing();
    void okShowsExactlyOneOutcome_data();
    void okShowsExactlyOneOutcome();
    void outcomeSurvivesTheWindow_data();
    void outcomeSurvivesTheWindow();
    void bothQuestionsDueInOnePass();
    void welcomeWizardUntilFinished();
    void presentRequestShowsWizardAgain();
};

void TestContentViewPrompts::nothingInstalledDecidesWithoutAsking()
{
    Fixture f;
    setFlag(kWelcomeSeen);
    ContentView view(f.context);
    view.show();
    // With nothing to retire, the decision is stored before show() returns and no alert is raised.
    QVERIFY(flag(kDecided));
    QCoreApplication::processEvents();
    QVERIFY(!view.prompt());

    // Installed later: the question never comes back.
    installV1(f.env);
    view.hide();
    view.show();
    QCoreApplication::processEvents();
    QVERIFY(!view.migrationOffer().alertDue());
    QVERIFY(!view.prompt());
}

void TestContentViewPrompts::cancelDecidesAndRetiresNothing()
{
    Fixture f;
    setFlag(kWelcomeSeen);
    installV1(f.env);
    ContentView view(f.context);
    view.show();
    // With a first generation present, showing the window is not yet a decision; the flag waits
    // for a button.
    QVERIFY(!flag(kDecided));
    QTRY_VERIFY(alertTitled(V1MigrationTexts::offerTitle()));
    BrandAlert *offer = alertTitled(V1MigrationTexts::offerTitle());
    QCOMPARE(messageOf(offer), V1MigrationTexts::offerMessage(V1MigrationManager::v1AppURL().toLocalFile()));
    // The comparison above uses the function that builds the text, so it would accept any wording.
    // This one pins the closing line and the path literally.
    QVERIFY(messageOf(offer).endsWith(QStringLiteral("To be moved to the Trash: ") + V1MigrationManager::v1AppURL().toLocalFile()));
    QCOMPARE(offer->buttons().size(), 2);

    press(offer, QStringLiteral("Cancel"));
    QVERIFY(flag(kDecided));
    QTest::qWait(50);
    QVERIFY(!view.prompt());
    // The offer was declined, so the trash must not have been asked for anything.
    QVERIFY(f.trash.moved().isEmpty());
}

void TestContentViewPrompts::okShowsExactlyOneOutcome_data()
{
    QTest::addColumn<bool>("uninstallFirst");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("newLocation");
    QTest::addColumn<QString>("expected"); // %1: the program's path

    QTest::newRow("completed") << false << true << QStringLiteral("/trash/files/Hourloom.AppImage")
                               << QStringLiteral("Hourloom 1.x moved to Trash at /trash/files/Hourloom.AppImage. All your "
                                                 "tracked data is preserved. To restore v1, open Trash and choose Restore.");
    // The move is reported as done but without a place, which has to end in the failure text, not
    // in a success message with an empty path.
    QTest::newRow("trash gave no place") << false << true << QString()
                                         << QStringLiteral("Couldn't complete the migration: Couldn't move %1 to Trash: "
                                                           "Trash returned no URL You can drag Hourloom 1.x to the Trash manually.");
    // The program disappears while the offer is on screen. The trash is then never called, so the
    // outcome prepared for it plays no part.
    QTest::newRow("gone meanwhile") << true << false << QString()
                                    << QStringLiteral("Hourloom 1.x wasn't found, nothing to do.");
}

void TestContentViewPrompts::okShowsExactlyOneOutcome()
{
    QFETCH(bool, uninstallFirst);
    QFETCH(bool, moved);
    QFETCH(QString, newLocation);
    QFETCH(QString, expected);
    Fixture f;
    setFlag(kWelcomeSeen);
    const QString program = installV1(f.env);
    f.trash.outcome = TrashOutcome{moved, newLocation, QString()};
    ContentView view(f.context);
    view.show();
    QTRY_VERIFY(alertTitled(V1MigrationTexts::offerTitle()));
    // Removed only once the offer is up: the check that raised the offer is out of date, and the
    // retirement has to look again.
    if (uninstallFirst)
        QFile::remove(program);

    press(alertTitled(V1MigrationTexts::offerTitle()), QStringLiteral("OK"));
    QVERIFY(flag(kDecided)); // before the retirement has done anything
    QTRY_VERIFY_WITH_TIMEOUT(alertTitled(V1MigrationTexts::resultTitle()), 5000);
    BrandAlert *result = alertTitled(V1MigrationTexts::resultTitle());
    // Only the failure text contains the placeholder. QString::arg() prints a warning when there
    // is none to replace, so the other texts are compared as they are.
    QCOMPARE(messageOf(result), expected.contains(QLatin1String("%1")) ? expected.arg(program) : expected);
    QCOMPARE(result->buttons().size(), 1);
    // One call with exactly the program's path, or none at all when the file was already gone.
    QCOMPARE(f.trash.moved(), uninstallFirst ? QStringList() : QStringList{program});

    press(result, QStringLiteral("OK"));
    // Pressing OK clears the stored result, so the window has nothing left to show again.
    QVERIFY(!view.migrationOffer().resultMessage());
    QTest::qWait(50);
    QVERIFY(!alertTitled(V1MigrationTexts::resultTitle()));
}

void TestContentViewPrompts::outcomeSurvivesTheWindow_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("window closed") << false;
    QTest::newRow("window gone") << true;
}

void TestContentViewPrompts::outcomeSurvivesTheWindow()
{
    QFETCH(bool, destroyed);
    Fixture f;
    setFlag(kWelcomeSeen);
    installV1(f.env);
    f.trash.outcome = TrashOutcome{true, QStringLiteral("/trash/files/Hourloom.AppImage"), QString()};
    // Held by pointer so that one row can destroy the window while the context and the fakes live
    // on.
    auto view = std::make_unique<ContentView>(f.context);
    view->show();
    QTRY_VERIFY(alertTitled(V1MigrationTexts::offerTitle()));
    press(alertTitled(V1MigrationTexts::offerTitle()), QStringLiteral("OK"));
    // Hidden straight after the answer with no events processed in between, so the result has to
    // find its way to the screen without this window.
    view->hide();
    if (destroyed)
        view.reset();

    QTRY_VERIFY_WITH_TIMEOUT(alertTitled(V1MigrationTexts::resultTitle()), 5000);
    BrandAlert *result = alertTitled(V1MigrationTexts::resultTitle());
    QVERIFY(!result->parentWidget()); // on its own, with no window to hold it
    QVERIFY(messageOf(result).startsWith(QLatin1String("Hourloom 1.x moved to Trash at /trash/files/")));

    if (view) {
        // Reopening the window neither drops nor doubles it.
        view->show();
        QTest::qWait(50);
        QVERIFY(result->isVisible());
    }
    press(result, QStringLiteral("OK"));
    if (view)
        QVERIFY(!view->migrationOffer().resultMessage());
    QTest::qWait(50);
    // A second copy raised by reopening would still be visible after the first was closed, and
    // would be found here.
    QVERIFY(!alertTitled(V1MigrationTexts::resultTitle()));
}

void TestContentViewPrompts::bothQuestionsDueInOnePass()
{
    Fixture f;
    installV1(f.env);
    ContentView view(f.context);
    view.show();
    // Both asked for before anything is on screen; the alert comes first, the sheet after it.
    QVERIFY(view.migrationOffer().alertDue());
    QVERIFY(view.welcomeWizardDue());
    QTRY_VERIFY(alertTitled(V1MigrationTexts::offerTitle()));
    press(alertTitled(V1MigrationTexts::offerTitle()), QStringLiteral("Cancel"));
    // The window's prompt is no longer an alert, so the wizard has followed once the offer was
    // answered.
    QTRY_VERIFY(view.prompt() && !qobject_cast<BrandAlert *>(view.prompt()));
}

void TestContentViewPrompts::welcomeWizardUntilFinished()
{
    Fixture f;
    // Settles the migration question in advance, so the first prompt can only be the wizard.
    setFlag(kDecided);
    ContentView view(f.context);
    view.show();
    QTRY_VERIFY(view.prompt());
    QDialog *sheet = view.prompt();
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);

    // Closing the window takes the sheet along unfinished: it comes back next time.
    view.hide();
    // The sheet is gone as soon as hide() returns, so the pointer taken above must not be used
    // from here on.
    QVERIFY(!view.prompt());
    QVERIFY(!flag(kWelcomeSeen));
    view.show();
    QTRY_VERIFY(view.prompt());

    // Escape closes it unfinished too.
    QTest::keyClick(view.prompt(), Qt::Key_Escape);
    QTRY_VERIFY(!view.prompt());
    QVERIFY(!flag(kWelcomeSeen));
    view.hide();
    view.show();
    QTRY_VERIFY(view.prompt());

    auto *wizard = view.prompt()->findChild<WelcomeWizard *>();
    QVERIFY(wizard);
    // Clicks through to the last step, index 3; from index 0 that takes three clicks. The flag is
    // stored only by the click that follows.
    while (wizard->index() < 3)
        wizard->primaryButton()->click();
    QCOMPARE(wizard->primaryButton()->text(), QStringLiteral("Get started"));
    wizard->primaryButton()->click();
    QVERIFY(flag(kWelcomeSeen));
    QVERIFY(!view.welcomeWizardDue());
    QTRY_VERIFY(!view.prompt());

    view.hide();
    view.show();
    QTest::qWait(50);
    QVERIFY(!view.prompt());
}

void TestContentViewPrompts::presentRequestShowsWizardAgain()
{
    Fixture f;
    setFlag(kDecided);
    setFlag(kWelcomeSeen);
    ContentView view(f.context);
    view.show();
    QTest::qWait(50);
    QVERIFY(!view.prompt());

    // A replay starts on the first step and asks about the agent afresh.
    f.services.setStatus(CoreInstaller::agentUnitName(), ServiceStatus::Enabled);
    f.context.welcomeWizard.post();
    // No waiting here: post() puts the sheet up before it returns.
    QVERIFY(view.prompt());
    QDialog *sheet = view.prompt();
    auto *wizard = sheet->findChild<WelcomeWizard *>();
    QCOMPARE(wizard->index(), 0);
    QTRY_VERIFY(wizard->trackingControl()->state().trackingOn);
    // Moves to the second step so that a restart caused by the next request would show as index 0.
    wizard->next();
    f.context.welcomeWizard.post(); // already up: still one sheet, where it was
    QCOMPARE(view.prompt(), sheet);
    QCOMPARE(wizard->index(), 1);
    QCOMPARE(sheet->findChildren<WelcomeWizard *>().size(), 1);

    // A closed window answers no request.
    view.prompt()->reject();
    // The sheet must be down before the window is hidden, so that a prompt found after the last
    // request could only come from that request.
    QTRY_VERIFY(!view.prompt());
    view.hide();
    f.context.welcomeWizard.post();
    QVERIFY(!view.prompt());
}

QTEST_MAIN(TestContentViewPrompts)
#include "tst_content_view_prompts.moc"
