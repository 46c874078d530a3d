/*
 * Drives the four-step welcome wizard with clicks and keys, and checks its texts, focus ring,
 * placement and tracking step. init() builds new fakes and an installer over them; a test then
 * makes a bare wizard with make(), or the dialog around it with WelcomeWizardSheet::make(), and
 * goes to the step it needs. The tracking control learns the agent's state through the event loop,
 * so tests wait for it to stop asking before they judge or press its button. Wizards hold
 * references to the fixture and have to be gone before cleanup() runs.
 */
#include "data/PrefsNotifications.h"
#include "support/FakeLoginItem.h"
#include "support/TestAppearance.h"
#include "kit/BrandText.h"
#include "kit/FocusRing.h"
#include "kit/SymbolButton.h"
#include "settings/WelcomeDots.h"
#include "kit/SheetPresenter.h"
#include "settings/WelcomeWizard.h"
#include "settings/WelcomeWizardSheet.h"
#include "settings/WelcomeTrackingControl.h"
#include "style/AppAppearance.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeUrlOpener.h"
#include "support/FakeUserServices.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreStatusReader.h"
#include "support-ui/Screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// The wizard over a fake service manager and notification centre.
class TestWelcomeWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void steps_data();
    void steps();
    void navigationAndKeys();
    void returnShowsTheRingOnTheNextStep();
    void alreadyEnabled();
    void enableSequence();
    void becomingActiveRereads();
    void opensCentredOnItsWindow();
    void screenshots();

private:
    // The caller owns the wizard. onDone runs when the last step is confirmed, and does nothing by
    // default.
    WelcomeWizard *make(std::function<void()> onDone = [] {});
    void toStep(WelcomeWizard &wizard, int index);

    // Set up before everything else and deleted last, so that the test environment surrounds the
    // life of the other objects.
    TestEnvironment *m_env = nullptr;
    FakeUserServices *m_services = nullptr;
    FakeNotificationCenter *m_notifications = nullptr;
    FakeUrlOpener *m_urls = nullptr;
    CoreStatusReader *m_reader = nullptr;
    FakeLoginItem *m_loginItem = nullptr;
    CoreInstaller *m_installer = nullptr;
    // Shared by all the tests of the run, unlike the objects that init() renews.
    PrefsNotifications m_notices;
};

void TestWelcomeWizard::init()
{
    m_env = new TestEnvironment;
    m_services = new FakeUserServices;
    m_notifications = new FakeNotificationCenter;
    m_urls = new FakeUrlOpener;
    m_reader = new CoreStatusReader;
    m_loginItem = new FakeLoginItem;
    m_installer = new CoreInstaller(*m_services, *m_loginItem);
}

void TestWelcomeWizard::cleanup()
{
    // The installer refers to the services and the login item, so it goes before both.
    delete m_installer;
    delete m_loginItem;
    delete m_reader;
    delete m_urls;
    delete m_notifications;
    delete m_services;
    delete m_env;
}

WelcomeWizard *TestWelcomeWizard::make(std::function<void()> onDone)
{
    return new WelcomeWizard({*m_installer, *m_reader, m_notices, *m_notifications, *m_urls}, std::move(onDone));
}

// Only moves forward, and does nothing if the wizard is already at or past the index. The loop
// ends only on reaching it, so it has to be an existing step, 0 to 3.
void TestWelcomeWizard::toStep(WelcomeWizard &wizard, int index)
{
    while (wizard.index() < index)
        wizard.next();
}

// Indexes count from 0 and the visible step numbers from 1, so index 0 belongs to "STEP 1 OF 4".
void TestWelcomeWizard::steps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("eyebrow");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("primary");
    QTest::newRow("1") << 0 << "STEP 1 OF 4 \u00B7 HELLO" << "Welcome to Hourloom." << "Next";
    QTest::newRow("2") << 1 << "STEP 2 OF 4 \u00B7 TRACKING" << "Turn on background tracking." << "Next";
    QTest::newRow("3") << 2 << "STEP 3 OF 4 \u00B7 PACING" << "Reminders to step away." << "Next";
    QTest::newRow("4") << 3 << "STEP 4 OF 4 \u00B7 FROM TIME TO INVOICE" << "Track \u2192 bundle \u2192 bill."
                       << "Get started";
}

void TestWelcomeWizard::steps()
{
    QFETCH(int, index);
    QFETCH(QString, eyebrow);
    QFETCH(QString, title);
    QFETCH(QString, primary);
    std::unique_ptr<WelcomeWizard> wizard(make());
    // Has to be on screen, because the isVisible() checks below are false inside a hidden window.
    wizard->show();
    toStep(*wizard, index);
    // The same size is expected at every step, so the window does not jump while the user moves
    // through it.
    QCOMPARE(wizard->size(), QSize(580, 460));
    QCOMPARE(wizard->eyebrow()->text(), eyebrow);
    QCOMPARE(wizard->title()->text(), title);
    QCOMPARE(wizard->primaryButton()->text(), primary);
    QCOMPARE(wizard->backButton()->isVisible(), index > 0);
    QCOMPARE(wizard->dots()->current(), index);
    // The tracking control belongs to the second step alone.
    QCOMPARE(wizard->trackingControl()->isVisible(), index == 1);
}

void TestWelcomeWizard::navigationAndKeys()
{
    int done = 0;
    std::unique_ptr<WelcomeWizard> wizard(make([&] { ++done; }));
    wizard->show();
    wizard->activateWindow();
    // Key presses go to QApplication::focusWidget(), which is null unless one of the program's
    // windows is active.
    QVERIFY(QTest::qWaitForWindowActive(wizard.get()));
    wizard->primaryButton()->setFocus();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left); // no Back on the first step
    QCOMPARE(wizard->index(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(wizard->index(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(wizard->index(), 0);
    // Three presses lead from index 0 to index 3. Reaching the last step does not yet count as
    // done.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(wizard->index(), 3);
    QCOMPARE(done, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A second confirmation, by mouse after the key, must not run the callback again.
    wizard->primaryButton()->click();
    QCOMPARE(done, 1); // once, however often it is pressed
    // Confirming does not close or lock the wizard; that is left to the callback, so Back still
    // works.
    wizard->backButton()->click();
    QCOMPARE(wizard->index(), 2);
}

// Return is the wizard's shortcut, so no key press reaches the focused button, and
// the button keeps the focus from step to step: the ring must still follow the key.
void TestWelcomeWizard::returnShowsTheRingOnTheNextStep()
{
    FocusRing::follow();
    std::unique_ptr<QDialog> sheet(
        WelcomeWizardSheet::make(nullptr, {*m_installer, *m_reader, m_notices, *m_notifications, *m_urls}));
    // The unique_ptr owns the sheet, so closing it must not delete it as well.
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    sheet->show();
    QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
    auto *wizard = sheet->findChild<WelcomeWizard *>();
    // Starts from a mouse press, after which the ring is hidden; only the Return presses that
    // follow can bring it up.
    QTest::mouseClick(wizard->title(), Qt::LeftButton);
    QVERIFY(!FocusRing::shows(wizard->primaryButton()));
    for (int step = 1; step <= 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(wizard->index(), step);
        // The button's text is printed on failure and tells the last step, "Get started", from the
        // earlier ones.
        QVERIFY2(FocusRing::shows(wizard->primaryButton()), qPrintable(wizard->primaryButton()->text()));
    }
    QCOMPARE(wizard->primaryButton()->text(), u"Get started"_s);

    // From Back, Return hands the focus to the primary button of the step it shows.
    QTest::mouseClick(wizard->backButton(), Qt::LeftButton);
    QCOMPARE(wizard->index(), 2);
    QVERIFY(!FocusRing::shows(wizard->primaryButton()));
    // Back gets the focus as if by mouse, so a ring seen afterwards can only come from the Return
    // press.
    wizard->backButton()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(wizard->backButton(), Qt::Key_Return);
    QCOMPARE(wizard->index(), 3);
    QVERIFY(FocusRing::shows(wizard->primaryButton()));
}

void TestWelcomeWizard::alreadyEnabled()
{
    m_services->setStatus(CoreInstaller::agentUnitName(), ServiceStatus::Enabled);
    std::unique_ptr<WelcomeWizard> wizard(make());
    wizard->show();
    toStep(*wizard, 1);
    WelcomeTrackingControl *control = wizard->trackingControl();
    // Once this row shows, the answer has arrived, and the remaining parts can be checked without
    // waiting.
    QTRY_VERIFY(control->onRow()->isVisible());
    QVERIFY(!control->enableButton()->isVisible());
    QVERIFY(!control->approvalNotice()->isVisible());
    QVERIFY(!control->approvalLink()->isVisible());
    QVERIFY(!control->errorText()->isVisible());
}

// Presses the same button through three outcomes: held for approval, failed and successful. The
// stages build on each other, since the request count and the messages carry over from one press
// to the next.
void TestWelcomeWizard::enableSequence()
{
    std::unique_ptr<WelcomeWizard> wizard(make());
    wizard->show();
    toStep(*wizard, 1);
    WelcomeTrackingControl *control = wizard->trackingControl();
    // Opening the step asks for the agent's state first, and a press during that time would not be
    // taken.
    QTRY_VERIFY(!control->asking());
    QVERIFY(control->enableButton()->isVisible());
    QVERIFY(!control->approvalNotice()->isVisible());
    // Until the manager answers a press, the button takes no other.
    const auto press = [control] {
        control->enableButton()->click();
        // Checked before the event loop runs again, so it sees the state between the press and its
        // answer.
        QVERIFY(!control->enableButton()->isEnabled());
        QTRY_VERIFY(!control->asking());
    };

    // Held back without a message: the notice and its link, one permission request.
    m_services->registerOutcome = ServiceOutcome::needsApproval();
    press();
    QVERIFY(control->approvalNotice()->isVisible());
    QVERIFY(control->approvalLink()->isVisible());
    QVERIFY(!control->errorText()->isVisible());
    // Being held back still leads to a request for notification permission. The failing press
    // further down leaves the count at 1.
    QCOMPARE(m_notifications->authorizationRequests, 1);
    control->approvalLink()->click();
    QCOMPARE(m_urls->opened.size(), 1);

    // A failing press: notice, link and the message together, no request.
    m_services->registerOutcome = ServiceOutcome::failed(5, QStringLiteral("Access <b>denied</b>"));
    press();
    QVERIFY(control->approvalNotice()->isVisible());
    QVERIFY(control->approvalLink()->isVisible());
    QVERIFY(control->errorText()->isVisible());
    QCOMPARE(control->errorText()->text(), "Couldn't register the background helper (Access <b>denied</b>, code 5).");
    // The service's own words may contain markup characters. As plain text, "<b>" is shown as
    // typed and not turned into bold.
    QCOMPARE(control->errorText()->textFormat(), Qt::PlainText);
    QCOMPARE(m_notifications->authorizationRequests, 1);
    QVERIFY(control->enableButton()->isEnabled());

    // Moving between steps keeps all of it; a successful press clears it.
    wizard->next();
    wizard->back();
    QVERIFY(control->errorText()->isVisible());
    m_services->registerOutcome = ServiceOutcome::ok();
    press();
    QVERIFY(control->onRow()->isVisible());
    QVERIFY(!control->errorText()->isVisible());
    QVERIFY(!control->approvalNotice()->isVisible());
    QVERIFY(!control->enableButton()->isVisible());
}

// Covers a user who enables the agent elsewhere and then returns to the program: the step catches
// up without a press.
void TestWelcomeWizard::becomingActiveRereads()
{
    std::unique_ptr<WelcomeWizard> wizard(make());
    wizard->show();
    toStep(*wizard, 1);
    WelcomeTrackingControl *control = wizard->trackingControl();
    QTRY_VERIFY(!control->asking());
    QVERIFY(!control->onRow()->isVisible());
    m_services->setStatus(CoreInstaller::agentUnitName(), ServiceStatus::Enabled);
    // The application's state signals are emitted by hand, since the test does not really switch
    // programs. Becoming inactive must not trigger a new reading.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!control->onRow()->isVisible());
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QTRY_VERIFY(control->onRow()->isVisible());
    // Registrations would appear in the fake's log, so an empty log shows that the control only
    // read the status.
    QCOMPARE(m_services->log(), QStringList()); // no press, no registration
}

// HOURLOOM_SCREENSHOTS=/some/folder renders every step, light and dark (step 2
// with the approval notice and an error).
// The wizard sizes itself from its steps; it opens centred on the main window all the same.
void TestWelcomeWizard::opensCentredOnItsWindow()
{
    QWidget window;
    window.setGeometry(40, 60, 720, 600); // inside the test screen, which the sheet stays in
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SheetPresenter presenter;
    QDialog *sheet =
        WelcomeWizardSheet::make(&window, {*m_installer, *m_reader, m_notices, *m_notifications, *m_urls});
    QVERIFY(presenter.present(sheet));
    // The sheet's final size and place are known only once it is on screen, so the comparison
    // waits for that.
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    // Frame geometry takes in any title bar and borders, so whole windows are compared and not
    // just their contents.
    const QPoint off = sheet->frameGeometry().center() - window.frameGeometry().center();
    // The length is the sum of both distances, which leaves room for rounding: one pixel off each
    // way makes 2 and passes, while 2 and 1 make 3 and fail.
    QVERIFY2(off.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2 off the centre").arg(off.x()).arg(off.y())));
    // Closed here, while the window it was centred on still exists.
    sheet->reject();
}

void TestWelcomeWizard::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    std::unique_ptr<WelcomeWizard> wizard(make());
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
    for (int index = 0; index < 4; ++index) {
        toStep(*wizard, index);
        if (index == 1) {
            // Taken before any press, while the step still shows its plain off state.
            Screenshots::inBothAppearances([&](const QString &scheme) {
                Screenshots::save(wizard.get(), QStringLiteral("welcome-2-off"), scheme);
            });
            m_services->registerOutcome = ServiceOutcome::needsApproval();
            wizard->trackingControl()->enableButton()->click();
            m_services->registerOutcome = ServiceOutcome::failed(5, QStringLiteral("Access denied"));
            wizard->trackingControl()->enableButton()->click();
        }
        // Lets the dots finish their move, with 40 ms to spare, so that no picture catches them
        // halfway.
        QTest::qWait(WelcomeDots::kDurationMs + 40);
        Screenshots::inBothAppearances([&](const QString &scheme) {
            // File names count from 1, like the step numbers on screen.
            Screenshots::save(wizard.get(), QStringLiteral("welcome-%1").arg(index + 1), scheme);
        });
    }
}

QTEST_MAIN(TestWelcomeWizard)
#include "tst_welcome_wizard.moc"
