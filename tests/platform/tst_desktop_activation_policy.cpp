/*
 * Checks which windows count as the application's own and how the activation policy reaches them.
 * The first two tests need no window system, as they look at the window list and the stored
 * policy. The last one reads the taskbar hint back from X11 and skips itself on other platforms.
 */
#include "platform/DesktopActivationPolicy.h"
#include "platform/X11WindowState.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

// Offscreen (as CTest runs it) the policy is recorded and the window list checked;
// run under X11 (xvfb-run with QT_QPA_PLATFORM=xcb) it also checks the hint itself.
class TestDesktopActivationPolicy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void visibleWindowsAreTheAppWindowsOnScreen();
    void policyIsRecorded();
    void accessoryHidesFromTheTaskbarOnX11();
};

void TestDesktopActivationPolicy::visibleWindowsAreTheAppWindowsOnScreen()
{
    DesktopActivationPolicy layer;
    QWindow shown, hidden, popup, dialog;
    popup.setFlags(Qt::Popup);
    dialog.setFlags(Qt::Dialog);
    shown.show();
    popup.show();
    dialog.show();
    // Visible but inside another window, so it is no window of the app. Declared after its parent,
    // it is destroyed first; the other way round the parent would delete an object on the stack.
    QWindow child(&shown);
    child.show();

    const auto windows = layer.visibleWindows();
    // Of five windows, the hidden one, the popup and the child drop out.
    QCOMPARE(windows.size(), 2);
    QVERIFY(windows.contains(&shown));
    QVERIFY(windows.contains(&dialog));
    QVERIFY(!DesktopActivationPolicy::isAppWindow(&child));
    QVERIFY(!DesktopActivationPolicy::isAppWindow(nullptr));
}

void TestDesktopActivationPolicy::policyIsRecorded()
{
    DesktopActivationPolicy layer;
    QCOMPARE(layer.policy(), ActivationPolicy::Policy::regular);
    layer.setPolicy(ActivationPolicy::Policy::accessory);
    QCOMPARE(layer.policy(), ActivationPolicy::Policy::accessory);
    layer.orderFrontRegardless(nullptr); // a window gone meanwhile is no fault
    layer.activate();
}

void TestDesktopActivationPolicy::accessoryHidesFromTheTaskbarOnX11()
{
    if (!X11WindowState::available())
        QSKIP("needs the xcb platform");
    DesktopActivationPolicy layer;
    QWindow early;
    early.show();
    QVERIFY(QTest::qWaitForWindowExposed(&early));
    layer.setPolicy(ActivationPolicy::Policy::accessory);
    // Polled, because the change passes through the X server and need not be visible at once.
    QTRY_VERIFY(X11WindowState::skipsTaskbar(&early));

    QWindow later; // shown while the policy is in force
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QTRY_VERIFY(X11WindowState::skipsTaskbar(&later));

    // Going back to regular has to clear the hint on both windows, whether it was set by the
    // policy change or when the window was shown.
    layer.setPolicy(ActivationPolicy::Policy::regular);
    QTRY_VERIFY(!X11WindowState::skipsTaskbar(&early));
    QTRY_VERIFY(!X11WindowState::skipsTaskbar(&later));
}

QTEST_MAIN(TestDesktopActivationPolicy)
#include "tst_desktop_activation_policy.moc"
