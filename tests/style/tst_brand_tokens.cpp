/*
 * Checks that colour tokens give the dark or light value for the appearance in force, that those
 * values keep enough contrast, and that the font roles keep their size and weight. Qt Test calls
 * init() before each test function and data row, which builds a new fake desktop scheme and an
 * AppAppearance over it, forced to light. The tests then change the appearance and read the tokens
 * back, which find it without being handed the object. A place passed to in() can carry an
 * override of its own; nullptr asks for the program's appearance.
 */
#include "style/AppAppearance.h"
#include "style/BrandColor.h"
#include "style/Contrast.h"
#include "style/BrandFont.h"
#include "support/FakeColorScheme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>

class TestBrandTokens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readable_data();
    void readable();
    void appearanceSwitch();
    void fixedColours();
    void adaptiveFromPackedValues();
    void bestMatch_data();
    void bestMatch();
    void subtreeOverride();
    void systemSchemeIsFollowedLive();
    void fontScale_data();
    void fontScale();

private:
    // The appearance follows the scheme, so the scheme is declared first and destroyed last;
    // cleanup() keeps the same order.
    std::unique_ptr<FakeColorScheme> m_scheme;
    std::unique_ptr<AppAppearance> m_appearance;
};

void TestBrandTokens::init()
{
    m_scheme = std::make_unique<FakeColorScheme>();
    m_appearance = std::make_unique<AppAppearance>(*m_scheme);
    // A known start: until a test changes it, the colours do not depend on what the fake desktop
    // reports.
    m_appearance->setForced(Appearance::light);
}

void TestBrandTokens::cleanup()
{
    m_appearance.reset();
    m_scheme.reset();
}

namespace {

using Contrast::luminance;
double contrast(const QColor &a, const QColor &b) { return Contrast::ratio(a, b); }

// Hands out addresses, so the accessors must return references to objects that outlive the call. A
// new adaptive token has to be added here by hand, or appearanceSwitch() will not check it.
QList<const AdaptiveColor *> adaptiveTokens()
{
    return {&BrandColor::bg(),   &BrandColor::panel(), &BrandColor::panel2(),    &BrandColor::border(),
            &BrandColor::text(), &BrandColor::muted(), &BrandColor::hint(),      &BrandColor::tintAmber(),
            &BrandColor::tintGreen()};
}

} // namespace

void TestBrandTokens::readable_data()
{
    QTest::addColumn<Appearance>("appearance");
    QTest::addColumn<QString>("surface");
    QTest::newRow("dark on bg") << Appearance::dark << "bg";
    QTest::newRow("dark on panel") << Appearance::dark << "panel";
    QTest::newRow("light on bg") << Appearance::light << "bg";
    QTest::newRow("light on panel") << Appearance::light << "panel";
}

// Text reads at AAA, secondary text at AA, and each quieter role stays quieter but
// visible, on the surfaces text is laid on, in both appearances.
void TestBrandTokens::readable()
{
    QFETCH(Appearance, appearance);
    QFETCH(QString, surface);
    m_appearance->setForced(appearance);
    // Any surface name other than "bg" is taken as the panel, so a row for a third surface needs a
    // branch here.
    const QColor under = (surface == "bg" ? BrandColor::bg() : BrandColor::panel()).in(nullptr);
    const double text = contrast(BrandColor::text().in(nullptr), under);
    const double muted = contrast(BrandColor::muted().in(nullptr), under);
    const double hint = contrast(BrandColor::hint().in(nullptr), under);
    const double border = contrast(BrandColor::border().in(nullptr), under);
    QVERIFY2(text >= 7, qPrintable(QString::number(text)));
    QVERIFY2(muted >= 4.5, qPrintable(QString::number(muted)));
    // Together with the next check this keeps the order border < hint < muted, while the lower
    // bounds of 1.5 and 1.1 stop the quiet roles from melting into the surface.
    QVERIFY2(hint >= 1.5 && hint < muted, qPrintable(QString::number(hint)));
    QVERIFY2(border > 1.1 && border < hint, qPrintable(QString::number(border)));
    // Here the tint is the ground, with the same AAA bound of 7 for text laid on it.
    for (const AdaptiveColor *tint : {&BrandColor::tintAmber(), &BrandColor::tintGreen()})
        QVERIFY2(contrast(BrandColor::text().in(nullptr), tint->in(nullptr)) >= 7, qPrintable(tint->name()));
}

// Every token draws its own value for the appearance in force, the two differ, and
// the dark scheme is light text on a dark ground; the widgets' palette follows.
void TestBrandTokens::appearanceSwitch()
{
    // A bare object with no parent and no override, so it must resolve just as nullptr does.
    QObject where;
    // init() left light in force, so each of the three steps is a real change, and the return to
    // dark would show a value stuck after the first switch.
    for (const Appearance appearance : {Appearance::dark, Appearance::light, Appearance::dark}) {
        m_appearance->setForced(appearance);
        const bool dark = appearance == Appearance::dark;
        for (const AdaptiveColor *token : adaptiveTokens()) {
            QVERIFY2(token->dark() != token->light(), qPrintable(token->name()));
            QCOMPARE(token->dark().alpha(), 255);
            QCOMPARE(token->light().alpha(), 255);
            QCOMPARE(token->in(&where), dark ? token->dark() : token->light());
            QCOMPARE(token->in(nullptr), token->in(&where)); // no place: the program's appearance
        }
        const bool textIsLighter = luminance(BrandColor::text().in(&where)) > luminance(BrandColor::bg().in(&where));
        QCOMPARE(textIsLighter, dark);
        // palette() returns a copy, so it has to be fetched again after each switch.
        const QPalette palette = QGuiApplication::palette();
        QCOMPARE(palette.color(QPalette::Window), BrandColor::bg().in(&where));
        QCOMPARE(palette.color(QPalette::WindowText), BrandColor::text().in(&where));
        QCOMPARE(palette.color(QPalette::Base), BrandColor::panel().in(&where));
    }
}

void TestBrandTokens::fixedColours()
{
    const QColor accents[] = {BrandColor::amber(), BrandColor::amberHover(), BrandColor::green(), BrandColor::blue(),
                              BrandColor::purple(), BrandColor::red(),        BrandColor::teal()};
    QSet<QRgb> seen;
    for (const QColor &accent : accents) {
        QCOMPARE(accent.alpha(), 255);
        // rgb() reports full opacity whatever the colour's alpha, which is why alpha is checked on
        // its own above.
        seen.insert(accent.rgb());
        // Marks and bars in an accent stand out from the dark ground (non-text contrast).
        QVERIFY2(contrast(accent, BrandColor::bg().dark()) >= 3, qPrintable(accent.name()));
    }
    // The set drops duplicates: if two of the seven accents were equal, it would hold six.
    QCOMPARE(seen.size(), int(std::size(accents)));
    QVERIFY(luminance(BrandColor::amberHover()) < luminance(BrandColor::amber())); // pressing darkens
    // Same object whatever the appearance: nothing to resolve.
    const QColor before = BrandColor::amber();
    m_appearance->setForced(Appearance::dark);
    // Equal addresses show that the accessor returns one lasting object; the next line compares
    // its value under dark with the copy taken under light.
    QCOMPARE(&BrandColor::amber(), &BrandColor::amber());
    QCOMPARE(BrandColor::amber(), before);
}

void TestBrandTokens::adaptiveFromPackedValues()
{
    const AdaptiveColor c = BrandColor::adaptive(QStringLiteral("Probe"), 0x123456, 0xABCDEF);
    QCOMPARE(c.name(), QStringLiteral("Probe"));
    // The dark value comes first and is packed as 0xRRGGBB, so 0x123456 gives red 0x12, green 0x34
    // and blue 0x56.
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
    // Whatever is not exactly a known name falls back to light, and that includes a different case
    // and the empty string.
    QTest::newRow("neither") << "highContrast" << Appearance::light;
    QTest::newRow("wrong case") << "Dark" << Appearance::light;
    QTest::newRow("empty") << "" << Appearance::light;
}

void TestBrandTokens::bestMatch()
{
    QFETCH(QString, name);
    // QTEST fetches the "expected" column itself, so only the name needs a QFETCH.
    QTEST(AppearanceInfo::bestMatch(name), "expected");
}

void TestBrandTokens::subtreeOverride()
{
    // One card drawn dark inside a light window, and an odd name drawing light.
    QObject window;
    // Parents are declared before their children: the stack then destroys label, card and window
    // in that order, and no parent tries to delete a child that lives on the stack.
    QObject card(&window);
    QObject label(&card);
    AppAppearance::setOverride(&card, Appearance::dark);
    QCOMPARE(BrandColor::panel().in(&window), BrandColor::panel().light());
    // The label has no override of its own and takes the one of its parent card, while the window
    // above the card stays light.
    QCOMPARE(BrandColor::panel().in(&label), BrandColor::panel().dark());

    (*m_appearance).setForced(Appearance::dark);
    // Program and card are both dark now, so light can only come from the label's own property:
    // the nearest override wins, and an unknown name there means light instead of being passed
    // over.
    label.setProperty(AppAppearance::kOverrideProperty, QStringLiteral("vibrantDark"));
    QCOMPARE(BrandColor::panel().in(&label), BrandColor::panel().light());

    // An invalid QVariant removes the dynamic property. With the card's override cleared too, the
    // label is back to the program's forced dark.
    label.setProperty(AppAppearance::kOverrideProperty, QVariant());
    AppAppearance::setOverride(&card, std::nullopt);
    QCOMPARE(BrandColor::panel().in(&label), BrandColor::panel().dark());
}

void TestBrandTokens::systemSchemeIsFollowedLive()
{
    QSignalSpy spy(m_appearance.get(), &AppAppearance::changed);
    (*m_appearance).setForced(std::nullopt);
    // Following the desktop needs the watch on the scheme to have been started by now.
    QVERIFY(m_scheme->starts >= 1);
    QCOMPARE(spy.count(), 0); // the desktop is light too: nothing changed

    m_scheme->set(Appearance::dark);
    // Read without running the event loop, so the change must be signalled directly from within
    // set().
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Appearance>(), Appearance::dark);
    QCOMPARE(BrandColor::text().in(nullptr), BrandColor::text().dark());
    QCOMPARE(QGuiApplication::palette().color(QPalette::Base), BrandColor::panel().dark());

    (*m_appearance).setForced(Appearance::dark); // same appearance, forced now
    // The signal reports a change of the appearance in force, not of where it comes from, so the
    // count stays at 1.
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
    // The column holds int and QTEST compares equal types, hence the cast.
    QTEST(int(font.weight()), "weight");
    // These read the font as requested, not as resolved, so the test also passes where Inter is
    // not installed. value(0) gives an empty string for an empty list, which fails the comparison
    // instead of reading out of range.
    QCOMPARE(font.families().value(0), QStringLiteral("Inter"));
    QCOMPARE(font.styleHint(), QFont::SansSerif);
}

// Palette and fonts need a GUI application object, which this main creates before the tests run.
QTEST_MAIN(TestBrandTokens)
#include "tst_brand_tokens.moc"
