#include "data/PrefsNotifications.h"
#include "kit/BrandText.h"
#include "kit/SwitchRow.h"
#include "kit/SymbolButton.h"
#include "kit/ToggleSwitch.h"
#include "models/BackgroundTracking.h"
#include "platform/SystemdUserServices.h"
#include "settings/TrackingInstallSection.h"
#include "settings/TrackingTexts.h"
#include "settings/WelcomeTrackingControl.h"
#include "support/FakeLoginItem.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeProcessRunner.h"
#include "support/FakeUrlOpener.h"
#include "support/SlowSystemd.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreStatusReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// Well under the two seconds a question may take before the bus gives up on it.
constexpr qint64 kNoWaitMs = 200;

// The program's own stack from the switch down to the session bus, with
// `systemctl` answered at once by a fake runner.
struct Stack
{
    TestEnvironment env;
    SlowSystemd manager;
    FakeProcessRunner runner;
    SystemdUserServices services{runner};
    FakeLoginItem loginItem;
    CoreInstaller installer{services, loginItem};
    CoreStatusReader reader;
    PrefsNotifications notices;
    FakeNotificationCenter notifications;
    FakeUrlOpener urls;
    BackgroundTracking tracking{installer, reader, notices, notifications};
};

template<typename Action>
qint64 millisecondsOf(Action action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    return clock.elapsed();
}

SymbolButton *refreshButton(TrackingInstallSection &section)
{
    for (SymbolButton *button : section.findChildren<SymbolButton *>())
        if (button->text() == TrackingTexts::refresh)
            return button;
    return nullptr;
}

} // namespace

// The tracking switch, its Refresh and the welcome wizard's button against a user
// manager that is slow to answer on the session bus: nothing waits for it, each
// shows that it is asking and takes no press until the answer comes.
class TestTrackingSwitchDBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void switchAndRefreshDoNotWait();
    void maskedAgentDoesNotWait();
    void welcomeButtonDoesNotWait();
    void launchCheckDoesNotWait();
};

void TestTrackingSwitchDBus::switchAndRefreshDoNotWait()
{
    Stack s;
    QVERIFY(s.manager.start());
    std::unique_ptr<TrackingInstallSection> section;
    QVERIFY(millisecondsOf([&] { section = std::make_unique<TrackingInstallSection>(s.tracking, s.installer, s.urls); })
            < kNoWaitMs);
    ToggleSwitch *toggle = section->switchRow()->toggle();
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    QVERIFY(!toggle->isEnabled());
    s.manager.answer(QStringLiteral("disabled"));
    QTRY_VERIFY(toggle->isEnabled());
    QVERIFY(!toggle->isChecked());

    // The switch: `systemctl enable --now`, then the manager is asked again.
    QVERIFY(millisecondsOf([&] { toggle->click(); }) < kNoWaitMs);
    QVERIFY(!toggle->isEnabled());
    QCOMPARE(section->switchRow()->caption()->text(), TrackingTexts::checkingCaption);
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    QCOMPARE(s.runner.calls().size(), 1);
    QCOMPARE(s.runner.calls().constFirst().arguments.value(1), QStringLiteral("enable"));
    s.manager.answer(QStringLiteral("enabled"));
    QTRY_VERIFY(toggle->isEnabled());
    QVERIFY(toggle->isChecked());
    QVERIFY(section->installed());
    QCOMPARE(section->switchRow()->caption()->text(), TrackingTexts::switchCaption(true));

    // Refresh of an agent held back: asked, registered again, asked again.
    SymbolButton *refresh = refreshButton(*section);
    QVERIFY(refresh);
    QVERIFY(millisecondsOf([&] { refresh->click(); }) < kNoWaitMs);
    QVERIFY(!toggle->isEnabled());
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    s.manager.answer(QStringLiteral("masked"));
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    QCOMPARE(s.runner.calls().size(), 2);
    QVERIFY(!toggle->isEnabled());
    s.manager.answer(QStringLiteral("masked"));
    QTRY_VERIFY(toggle->isEnabled());
    QVERIFY(!toggle->isChecked());
    QVERIFY(!section->approvalRow()->isHidden());

    // Closing (or quitting) with a question out waits for nothing; the late answer is dropped.
    refresh->click();
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    QVERIFY(millisecondsOf([&] { section.reset(); }) < 250);
    s.manager.answer(QStringLiteral("enabled"));
    QTest::qWait(50);
}

void TestTrackingSwitchDBus::maskedAgentDoesNotWait()
{
    Stack s;
    QVERIFY(s.manager.start());
    // The user manager also listens on its socket, as systemctl needs it to.
    QVERIFY(QDir().mkpath(s.env.runtimeDir() + QStringLiteral("/systemd")));
    QFile socket(s.env.runtimeDir() + QStringLiteral("/systemd/private"));
    QVERIFY(socket.open(QIODevice::WriteOnly));
    s.runner.respond = [](const QString &, const QStringList &arguments) {
        return arguments.contains(QStringLiteral("is-enabled"))
            ? FakeProcessRunner::finished(1, "masked\n")
            : FakeProcessRunner::finished(1, {}, "Failed to enable unit: Unit file is masked.\n");
    };
    TrackingInstallSection section(s.tracking, s.installer, s.urls);
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    s.manager.answer(QStringLiteral("disabled"));
    ToggleSwitch *toggle = section.switchRow()->toggle();
    QTRY_VERIFY(toggle->isEnabled());

    // The refusal is read with systemctl, whose run is bounded, not on the slow bus.
    QVERIFY(millisecondsOf([&] { toggle->click(); }) < kNoWaitMs);
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    s.manager.answer(QStringLiteral("masked"));
    QTRY_VERIFY(toggle->isEnabled());
    QVERIFY(!toggle->isChecked());
    QVERIFY(!section.approvalRow()->isHidden());
    QVERIFY(section.errorText()->text().isEmpty());
}

void TestTrackingSwitchDBus::welcomeButtonDoesNotWait()
{
    Stack s;
    QVERIFY(s.manager.start());
    std::unique_ptr<WelcomeTrackingControl> control;
    QVERIFY(millisecondsOf([&] { control = std::make_unique<WelcomeTrackingControl>(s.tracking, s.urls); })
            < kNoWaitMs);
    QVERIFY(!control->enableButton()->isEnabled());
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    s.manager.answer(QStringLiteral("disabled"));
    QTRY_VERIFY(control->enableButton()->isEnabled());
    QVERIFY(control->onRow()->isHidden());

    QVERIFY(millisecondsOf([&] { control->enableButton()->click(); }) < kNoWaitMs);
    QVERIFY(!control->enableButton()->isEnabled());
    control->rereadTrackingOn(); // coming back to the program meanwhile asks nothing more
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    QTest::qWait(50);
    QCOMPARE(s.manager.waiting.size(), 1);
    s.manager.answer(QStringLiteral("enabled"));
    QTRY_VERIFY(!control->asking());
    QVERIFY(!control->onRow()->isHidden());
    QVERIFY(control->enableButton()->isHidden());
}

void TestTrackingSwitchDBus::launchCheckDoesNotWait()
{
    Stack s;
    QVERIFY(s.manager.start());
    QObject context;
    std::optional<ServiceStatus> answer;
    QVERIFY(millisecondsOf([&] {
                s.installer.ensureRunningIfInstalled(&context, [&answer](ServiceStatus status) { answer = status; });
            })
            < kNoWaitMs);
    QTRY_COMPARE(s.manager.waiting.size(), 1);
    s.manager.answer(QStringLiteral("enabled"));
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, ServiceStatus::Enabled);
    QVERIFY(s.runner.calls().isEmpty());
}

QTEST_MAIN(TestTrackingSwitchDBus)
#include "tst_tracking_switch_dbus.moc"
