#include "style/AppAppearance.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"
#include "support/FakeColorScheme.h"

#include <QPalette>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

class TestBrandTokens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void adaptiveTokens_data();
    void adaptiveTokens();
    void textOnBackground();
    void fixedColours();
    void adaptiveFromPackedValues();
    void bestMatch_data();
    void bestMatch();
    void subtreeOverride();
    void systemSchemeIsFollowedLive();
    void fontScale_data();
    void fontScale();

private:
    std::unique_ptr<FakeColorScheme> m_scheme;
    std::unique_ptr<AppAppearance> m_appearance;
};

void TestBrandTokens::init()
{
    m_scheme = std::make_unique<FakeColorScheme>();
    m_appearance = std::make_unique<AppAppearance>(*m_scheme);
    m_appearance->setForced(Appearance::light);
}

void TestBrandTokens::cleanup()
{
    m_appearance.reset();
    m_scheme.reset();
}

void TestBrandTokens::adaptiveTokens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("token_dark");
    QTest::addColumn<QColor>("token_light");
    QTest::addColumn<QColor>("dark");
    QTest::addColumn<QColor>("light");
    const auto row = [](const AdaptiveColor &t, QRgb dark, QRgb light) {
        QTest::newRow(qPrintable(t.name())) << t.name() << t.dark() << t.light() << QColor(dark) << QColor(light);
    };
    row(BrandColor::bg(), 0x18181C, 0xF2F2F7);
    row(BrandColor::panel(), 0x1E1E24, 0xFFFFFF);
    row(BrandColor::panel2(), 0x25252D, 0xE8E8EE);
    row(BrandColor::border(), 0x2E2E38, 0xD1D1D6);
    row(BrandColor::text(), 0xF2F2F7, 0x1C1C1E);
    row(BrandColor::muted(), 0x8E8E93, 0x6C6C70);
    row(BrandColor::hint(), 0x48484E, 0xAEAEB2);
    row(BrandColor::tintAmber(), 0x3A2A0F, 0xFFF3E0);
    row(BrandColor::tintGreen(), 0x0A2A10, 0xE5FFE5);
}

void TestBrandTokens::adaptiveTokens()
{
    QFETCH(QColor, token_dark);
    QFETCH(QColor, token_light);
    QFETCH(QColor, dark);
    QFETCH(QColor, light);
    QCOMPARE(token_dark, dark);
    QCOMPARE(token_light, light);
    QCOMPARE(token_dark.alpha(), 255);
}

void TestBrandTokens::textOnBackground()
{
    QObject where;
    (*m_appearance).setForced(Appearance::dark);
    QCOMPARE(BrandColor::text().in(&where), QColor(0xF2F2F7));
    QCOMPARE(BrandColor::bg().in(&where), QColor(0x18181C));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x18181C));

    (*m_appearance).setForced(Appearance::light);
    QCOMPARE(BrandColor::text().in(&where), QColor(0x1C1C1E));
    QCOMPARE(BrandColor::bg().in(&where), QColor(0xF2F2F7));
    QCOMPARE(QGuiApplication::palette().color(QPalette::WindowText), QColor(0x1C1C1E));
    QCOMPARE(BrandColor::text().in(nullptr), QColor(0x1C1C1E)); // no place: the program's appearance
}

void TestBrandTokens::fixedColours()
{
    const std::pair<QColor, QRgb> expected[] = {
        {BrandColor::amber(), 0xD9A03C}, {BrandColor::amberHover(), 0xC48A28}, {BrandColor::green(), 0x30D158},
        {BrandColor::blue(), 0x0A84FF},  {BrandColor::purple(), 0xBF5AF2},     {BrandColor::red(), 0xFF453A},
        {BrandColor::teal(), 0x64D2FF},
    };
    for (const auto &[token, rgb] : expected) {
        QCOMPARE(token, QColor(rgb));
        QCOMPARE(token.alpha(), 255);
    }
    // Same object whatever the appearance: nothing to resolve.
    (*m_appearance).setForced(Appearance::dark);
    QCOMPARE(&BrandColor::amber(), &BrandColor::amber());
    QCOMPARE(BrandColor::amber(), QColor(0xD9A03C));
}

void TestBrandTokens::adaptiveFromPackedValues()
{
    const AdaptiveColor c = BrandColor::adaptive(QStringLiteral("Probe"), 0x123456, 0xABCDEF);
    QCOMPARE(c.name(), QStringLiteral("Probe"));
    QCOMPARE(c.dark(), QColor::fromRgb(0x12, 0x34, 0x56));
    QCOMPARE(c.light(), QColor::fromRgb(0xAB, 0xCD, 0xEF));
    // Bits above 24 are not part of the colour.
    QCOMPARE(BrandColor::adaptive(QStringLiteral("Wide"), 0xFF000001, 0).dark(), QColor::fromRgb(0, 0, 1));
}

void TestBrandTokens::bestMatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Appearance>("expected");
    QTest::newRow("dark") << "dark" << Appearance::dark;
    QTest::newRow("light") << "light" << Appearance::light;
    QTest::newRow("neither") << "highContrast" << Appearance::light;
    QTest::newRow("wrong case") << "Dark" << Appearance::light;
    QTest::newRow("empty") << "" << Appearance::light;
}

void TestBrandTokens::bestMatch()
{
    QFETCH(QString, name);
    QTEST(AppearanceInfo::bestMatch(name), "expected");
}

void TestBrandTokens::subtreeOverride()
{
    // One card drawn dark inside a light window, and an odd name drawing light.
    QObject window;
    QObject card(&window);
    QObject label(&card);
    AppAppearance::setOverride(&card, Appearance::dark);
    QCOMPARE(BrandColor::panel().in(&window), QColor(0xFFFFFF));
    QCOMPARE(BrandColor::panel().in(&label), QColor(0x1E1E24));

    (*m_appearance).setForced(Appearance::dark);
    label.setProperty(AppAppearance::kOverrideProperty, QStringLiteral("vibrantDark"));
    QCOMPARE(BrandColor::panel().in(&label), QColor(0xFFFFFF));

    label.setProperty(AppAppearance::kOverrideProperty, QVariant());
    AppAppearance::setOverride(&card, std::nullopt);
    QCOMPARE(BrandColor::panel().in(&label), QColor(0x1E1E24));
}

void TestBrandTokens::systemSchemeIsFollowedLive()
{
    QSignalSpy spy(m_appearance.get(), &AppAppearance::changed);
    (*m_appearance).setForced(std::nullopt);
    QVERIFY(m_scheme->starts >= 1);
    QCOMPARE(spy.count(), 0); // the desktop is light too: nothing changed

    m_scheme->set(Appearance::dark);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Appearance>(), Appearance::dark);
    QCOMPARE(BrandColor::text().in(nullptr), QColor(0xF2F2F7));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Base), QColor(0x1E1E24));

    (*m_appearance).setForced(Appearance::dark); // same appearance, forced now
    QCOMPARE(spy.count(), 1);
    m_scheme->set(Appearance::light); // no longer followed
    QCOMPARE(spy.count(), 1);
    QCOMPARE((*m_appearance).effective(), Appearance::dark);
}

void TestBrandTokens::fontScale_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("weight");
    QTest::newRow("title") << BrandFont::title() << 28 << int(QFont::Bold);
    QTest::newRow("display") << BrandFont::display() << 22 << int(QFont::DemiBold);
    QTest::newRow("h1") << BrandFont::h1() << 18 << int(QFont::DemiBold);
    QTest::newRow("h2") << BrandFont::h2() << 14 << int(QFont::DemiBold);
    QTest::newRow("body") << BrandFont::body() << 12 << int(QFont::Normal);
    QTest::newRow("bodyBold") << BrandFont::bodyBold() << 12 << int(QFont::DemiBold);
    QTest::newRow("caption") << BrandFont::caption() << 11 << int(QFont::Normal);
    QTest::newRow("small") << BrandFont::small() << 10 << int(QFont::Normal);
}

void TestBrandTokens::fontScale()
{
    QFETCH(QFont, font);
    QTEST(font.pixelSize(), "px");
    QTEST(int(font.weight()), "weight");
    QCOMPARE(font.families().value(0), QStringLiteral("Inter"));
    QCOMPARE(font.styleHint(), QFont::SansSerif);
}

QTEST_MAIN(TestBrandTokens)
#include "tst_brand_tokens.moc"
