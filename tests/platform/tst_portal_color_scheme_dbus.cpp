/*
 * Checks how the desktop portal's colour preference is read at the start and followed afterwards.
 * Single values go straight through the conversion; the last test runs a fake portal on its own
 * bus connection and lets the real class query it and hear its signals. A spy counts the change
 * signals, which should come only when the appearance really changes. Without a portal, or without
 * a bus, the appearance stays light.
 */
#include "platform/PortalColorScheme.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

namespace {

// The desktop portal's settings interface, answering one value for "color-scheme".
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QVariant scheme = QVariant::fromValue(uint(1));
    // Chooses between the reply with two variant layers and the one with a single layer.
    bool nested = true;

public Q_SLOTS:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        if (nameSpace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant());
        // The returned QDBusVariant is one layer already; nested puts a second inside it, so the
        // reader must unwrap until it reaches the number.
        return nested ? QDBusVariant(QVariant::fromValue(QDBusVariant(scheme))) : QDBusVariant(scheme);
    }

Q_SIGNALS:
    void SettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);
};

}

class TestPortalColorScheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromPortalValue_data();
    void fromPortalValue();
    void noPortalStaysLight();
    void readsAndFollowsThePortal();

private:
    QDBusConnection startPortal(FakePortal &portal);
};

void TestPortalColorScheme::fromPortalValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Appearance>("expected");
    QTest::newRow("prefer dark") << QVariant::fromValue(uint(1)) << Appearance::dark;
    QTest::newRow("prefer dark, nested") << QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(1))))
                                         << Appearance::dark;
    QTest::newRow("no preference") << QVariant::fromValue(uint(0)) << Appearance::light;
    QTest::newRow("prefer light") << QVariant::fromValue(uint(2)) << Appearance::light;
    // The text "1" could be converted to the number 1, but only a number counts as a preference.
    QTest::newRow("text one") << QVariant(QStringLiteral("1")) << Appearance::light;
    QTest::newRow("nothing") << QVariant() << Appearance::light;
}

void TestPortalColorScheme::fromPortalValue()
{
    QFETCH(QVariant, value);
    QTEST(PortalColorScheme::fromPortalValue(value), "expected");
}

// Puts the portal on a connection of its own and returns a handle to it. The caller has to release
// the name and close the connection. The results of both registrations are not reported here.
QDBusConnection TestPortalColorScheme::startPortal(FakePortal &portal)
{
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    return bus;
}

void TestPortalColorScheme::noPortalStaysLight()
{
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    PortalColorScheme scheme;
    QSignalSpy spy(&scheme, &SystemColorScheme::changed);
    scheme.start();
    // Long enough for an answer or a stray change signal to arrive before the checks.
    QTest::qWait(200);
    QCOMPARE(scheme.current(), Appearance::light);
    QCOMPARE(spy.count(), 0);

    PortalColorScheme offline(QDBusConnection(QStringLiteral("no such connection")));
    offline.start();
    QCOMPARE(offline.current(), Appearance::light);
}

void TestPortalColorScheme::readsAndFollowsThePortal()
{
    FakePortal portal;
    QDBusConnection bus = startPortal(portal);
    QVERIFY(bus.isConnected());

    PortalColorScheme scheme;
    QSignalSpy spy(&scheme, &SystemColorScheme::changed);
    scheme.start();
    scheme.start(); // once is enough
    // The portal lives on this same thread, so its Read can only run while QTRY_COMPARE keeps the
    // event loop going.
    QTRY_COMPARE(scheme.current(), Appearance::dark);
    // Light to dark is one change, although start was called twice.
    QCOMPARE(spy.count(), 1);

    // Another key in the same namespace; its 0 would mean light if it were taken for the colour
    // scheme.
    Q_EMIT portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"),
                                 QDBusVariant(QVariant::fromValue(uint(0))));
    Q_EMIT portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                                 QDBusVariant(QVariant::fromValue(uint(2))));
    QTRY_COMPARE(scheme.current(), Appearance::light);
    // Dark to light is the second change, and the return to dark below makes the third.
    QCOMPARE(spy.count(), 2);

    Q_EMIT portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                                 QDBusVariant(QVariant::fromValue(uint(1))));
    QTRY_COMPARE(scheme.current(), Appearance::dark);
    QCOMPARE(spy.count(), 3);

    // Done by hand, because the handle does not close a named connection when it goes out of
    // scope.
    bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
}

QTEST_GUILESS_MAIN(TestPortalColorScheme)
#include "tst_portal_color_scheme_dbus.moc"
