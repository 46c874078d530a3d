#include "engine/AppBadge.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestAppBadge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void style_data();
    void style();
    void absentName() { QVERIFY(!AppBadge::style(std::nullopt)); }
};

void TestAppBadge::style_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code"); // empty: no badge
    QTest::addColumn<QString>("color");
    QTest::newRow("table") << u"Adobe Photoshop"_s << u"PS"_s << u"#31a8ff"_s;
    QTest::newRow("spaces around, lower case") << u"  adobe photoshop "_s << u"PS"_s << u"#31a8ff"_s;
    QTest::newRow("upper case") << u"PHOTOSHOP"_s << u"PS"_s << u"#31a8ff"_s;
    QTest::newRow("no-break space and tab trimmed") << QStringLiteral(u"\u00A0\tLightroom Classic\u3000") << u"LR"_s << u"#8fa76b"_s;
    QTest::newRow("line break kept") << u"Photoshop\n"_s << u"PH"_s << u"#6b6b73"_s;
    QTest::newRow("not in the table") << u"Adobe Photoshop 2025"_s << u"PH"_s << u"#6b6b73"_s;
    QTest::newRow("Logic Pro X") << u"Logic Pro X"_s << u"LO"_s << u"#6b6b73"_s;
    QTest::newRow("Final Cut Pro") << u"Final Cut Pro"_s << u"FC"_s << u"#5f9fd8"_s;
    QTest::newRow("digit first") << u"3ds Max"_s << u"3D"_s << u"#6b6b73"_s;
    QTest::newRow("one letter") << u"x!"_s << u"X"_s << u"#6b6b73"_s;
    QTest::newRow("astral letters stay whole") << QStringLiteral(u"\U0001D400\U0001D401") << QStringLiteral(u"\U0001D400\U0001D401") << u"#6b6b73"_s;
    QTest::newRow("Idle") << u"Idle"_s << QString() << QString();
    QTest::newRow("MANUAL") << u"MANUAL"_s << QString() << QString();
    QTest::newRow("none") << u"none"_s << QString() << QString();
    QTest::newRow("empty") << u""_s << QString() << QString();
    QTest::newRow("spaces") << u"   "_s << QString() << QString();
    QTest::newRow("punctuation") << u"!!!"_s << QString() << QString();
}

void TestAppBadge::style()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, color);
    const auto style = AppBadge::style(name);
    QCOMPARE(style.has_value(), !code.isEmpty());
    if (!style)
        return;
    QCOMPARE(style->code, code);
    QCOMPARE(style->color.name(), color);
}

QTEST_GUILESS_MAIN(TestAppBadge)
#include "tst_app_badge.moc"
