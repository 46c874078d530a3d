/*
 * Checks how the portal's animation setting becomes a wish for reduced motion. The sense is
 * inverted: animations off means reduce.
 */
#include "platform/PortalMotionPreferences.h"

#include <QDBusVariant>
#include <QTest>

class TestMotionPreferences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromPortalValue_data();
    void fromPortalValue();
    void noPortalKeepsMotion();
};

void TestMotionPreferences::fromPortalValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("reduce");
    QTest::newRow("animations off") << QVariant(false) << true;
    QTest::newRow("animations on") << QVariant(true) << false;
    // Two variant layers lie around the value, and both have to come off.
    QTest::newRow("wrapped off") << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(false)))) << true;
    // Only a real boolean counts; a 0 is not read as "off".
    QTest::newRow("a number") << QVariant(0) << false;
    QTest::newRow("nothing") << QVariant() << false;
}

void TestMotionPreferences::fromPortalValue()
{
    QFETCH(QVariant, value);
    QTEST(PortalMotionPreferences::reduceFromPortalValue(value), "reduce");
}

void TestMotionPreferences::noPortalKeepsMotion()
{
    // This name was never connected, so start finds no bus and motion stays on.
    PortalMotionPreferences offline(QDBusConnection(QStringLiteral("no such connection")));
    offline.start();
    QVERIFY(!offline.reduceMotion());
}

QTEST_MAIN(TestMotionPreferences)
#include "tst_motion_preferences.moc"
