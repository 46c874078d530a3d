/*
 * Drives the Appearance, About and Account tabs through clicks and reads the effects back from the
 * settings store, the application palette, and the fakes for opened addresses and the activation
 * policy. init() replaces the environment and fakes before each test, and the tabs live inside the
 * test functions, so they are gone before cleanup() deletes what they were handed. m_clock and
 * m_mainWindowOpened time the window callback against the wizard bus. The address cases are
 * data-driven: siteLinks_data() fills the table and siteLinks() runs once per row.
 */
#include "data/AppPreferences.h"
#include "kit/BrandText.h"
#include "kit/MissingAddress.h"
#include "kit/SegmentedPicker.h"
#include "kit/SwitchRow.h"
#include "kit/SymbolButton.h"
#include "kit/ToggleSwitch.h"
#include "kit/WelcomeWizardBus.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsAboutTab.h"
#include "settings/SettingsAccountTab.h"
#include "settings/SettingsAppearanceTab.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsTexts.h"
#include "settings/UpdatesStubSheet.h"
#include "style/AppAppearance.h"
#include "style/BrandPalette.h"
#include "support/FakeActivationPolicy.h"
#include "support/FakeColorScheme.h"
#include "support/FakeUrlOpener.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// The Appearance, About and Account tabs: what they hand the preferences, the
// desktop and the welcome wizard, and the addresses they are built from.
class TestSettingsInfoTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so the siteLinks() rows
    // don't share an environment either.
    void init();
    // Also runs after a failed check, which returns from the test early; that is why the fakes are
    // deleted here and not at the end of each test.
    void cleanup();
    void appearanceFirstRun();
    void themePicksAreStoredAndApplied();
    void taskbarSwitch();
    void siteLinks_data();
    void siteLinks();
    void aboutVersion();
    void updatesSheetClosesOnReturn();
    void gettingStartedPostsAfterTheWindow();
    void linkButtons();
    void linksLeftOutStayDisabled();

private:
    // The tab has no parent, so the caller owns it. Passing QString() selects the built-in
    // fallback version.
    SettingsAboutTab *makeAbout(const QString &version = QStringLiteral("2.4.1"));
    // The www in this address matters: opened links keep it, while button texts drop it and read
    // "hourloom.example/pitch-in".
    static SiteLinks links()
    {
        return SiteLinks::from(QStringLiteral("https://www.hourloom.example"), QStringLiteral("help@hourloom.example"));
    }
    // Goes to the store and not through AppPreferences, so a check sees what was written and not
    // what the object remembers. An invalid QVariant means the key is absent, which differs from a
    // stored false.
    static QVariant stored(const char *key) { return UserDefaults::open()->value(QLatin1String(key)); }

    TestEnvironment *m_env = nullptr;
    FakeColorScheme *m_scheme = nullptr;
    FakeActivationPolicy *m_policy = nullptr;
    FakeUrlOpener *m_urls = nullptr;
    WelcomeWizardBus m_wizard;
    // One m_clock reading, in milliseconds since init(), for each call of the window callback.
    QList<qint64> m_mainWindowOpened;
    QElapsedTimer m_clock;
};

void TestSettingsInfoTabs::init()
{
    // Built first and deleted last, so the fakes exist only while the environment does.
    m_env = new TestEnvironment;
    m_scheme = new FakeColorScheme;
    m_policy = new FakeActivationPolicy;
    m_urls = new FakeUrlOpener;
    m_mainWindowOpened.clear();
    m_clock.start();
}

void TestSettingsInfoTabs::cleanup()
{
    delete m_urls;
    delete m_policy;
    delete m_scheme;
    delete m_env;
}

SettingsAboutTab *TestSettingsInfoTabs::makeAbout(const QString &version)
{
    // The callback stands in for opening the main window: it only notes the time, and does so on
    // the caller's stack, with no delay of its own.
    return new SettingsAboutTab({*m_urls, m_wizard, [this] { m_mainWindowOpened << m_clock.elapsed(); }, links(),
                                 version, 2026});
}

void TestSettingsInfoTabs::appearanceFirstRun()
{
    AppPreferences preferences;
    SettingsAppearanceTab tab(preferences);
    QCOMPARE(tab.themePicker()->currentIndex(), 0);
    QCOMPARE(tab.themePicker()->segment(0)->text(), "System");
    QVERIFY(tab.taskbarRow()->toggle()->isChecked());
    QCOMPARE(tab.taskbarRow()->caption()->text(), "Hourloom appears in the taskbar and Alt-Tab switcher.");
    QVERIFY(!stored(AppPreferences::kThemeKey).isValid()); // opening writes nothing
}

void TestSettingsInfoTabs::themePicksAreStoredAndApplied()
{
    AppPreferences preferences;
    AppAppearance appearance(*m_scheme);
    // Nothing else in this test links the stored theme to the appearance, so the connection has to
    // exist before the first pick.
    connect(&preferences, &AppPreferences::themeChanged, &appearance,
            [&] { appearance.followTheme(preferences.theme()); });
    SettingsAppearanceTab tab(preferences);
    tab.show();

    QTest::mouseClick(tab.themePicker()->segment(2), Qt::LeftButton);
    QCOMPARE(stored(AppPreferences::kThemeKey).toString(), "dark");
    QCOMPARE(appearance.effective(), Appearance::dark);
    // The pick has to get as far as the application-wide palette, not just the appearance object.
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window),
             BrandPalette::make(Appearance::dark).color(QPalette::Window));

    // The segment already picked: nothing is written.
    UserDefaults::open()->remove(QLatin1String(AppPreferences::kThemeKey));
    // With the key removed beforehand, a repeated write would show up as the key coming back.
    tab.themePicker()->segment(2)->click();
    QVERIFY(!stored(AppPreferences::kThemeKey).isValid());

    // Going back to System is stored as a value of its own, "system", not by removing the key, and
    // it lifts the forced appearance.
    tab.themePicker()->segment(0)->click();
    QCOMPARE(stored(AppPreferences::kThemeKey).toString(), "system");
    QVERIFY(!appearance.forced());
}

void TestSettingsInfoTabs::taskbarSwitch()
{
    AppPreferences preferences(m_policy);
    // Has to come before the switch is turned off: the open Settings window is what keeps the
    // policy at regular below.
    preferences.setSettingsOpen(true);
    SettingsAppearanceTab tab(preferences);
    tab.show();
    tab.taskbarRow()->toggle()->click();
    QCOMPARE(tab.taskbarRow()->caption()->text(),
             "Tray only, no taskbar entry. Click the stopwatch in the system tray to access the app.");
    // Checked before the value, because an absent key would also read as false.
    QVERIFY(stored(AppPreferences::kShowsDockIconKey).isValid());
    QVERIFY(!stored(AppPreferences::kShowsDockIconKey).toBool());
    // The entry stays while Settings is open and goes when it closes.
    QCOMPARE(m_policy->current, ActivationPolicy::Policy::regular);
    preferences.setSettingsOpen(false);
    QCOMPARE(m_policy->current, ActivationPolicy::Policy::accessory);
}

// The first two columns are the input, the other three the expected results; an empty expectation
// means no link at all.
void TestSettingsInfoTabs::siteLinks_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("shortPitchIn");
    QTest::addColumn<QString>("mail");
    QTest::newRow("bare") << "https://hourloom.example" << "hi@hourloom.example"
                          << "https://hourloom.example/support" << "hourloom.example/pitch-in"
                          << "mailto:hi@hourloom.example";
    // The trailing slash doesn't double up in front of /support, www goes from the short form
    // only, and the blanks around the email are trimmed.
    QTest::newRow("www and slash") << "https://www.hourloom.example/" << " hi@hourloom.example "
                                   << "https://www.hourloom.example/support" << "hourloom.example/pitch-in"
                                   << "mailto:hi@hourloom.example";
    // The path stays and the query goes: /hourloom?x=1 plus /support gives /hourloom/support. A
    // missing email leaves the site links working.
    QTest::newRow("under a path") << "https://example.org/hourloom?x=1" << ""
                                  << "https://example.org/hourloom/support" << "example.org/hourloom/pitch-in" << "";
    // A file address doesn't count as a site. An email with a query attached is refused whole, not
    // cut down to the part before the question mark.
    QTest::newRow("not the web") << "file:///etc" << "a@b.example?cc=c@d.example" << "" << "" << "";
    QTest::newRow("empty") << "" << "" << "" << "" << "";
}

void TestSettingsInfoTabs::siteLinks()
{
    // QFETCH finds the column by the variable's name and QTEST by its second argument, so both
    // must match the names in siteLinks_data().
    QFETCH(QString, site);
    QFETCH(QString, email);
    const SiteLinks links = SiteLinks::from(site, email);
    QTEST(links.help().toString(), "help");
    QTEST(links.shortAddress(QStringLiteral("/pitch-in")), "shortPitchIn");
    QTEST(links.mail().toString(), "mail");
}

void TestSettingsInfoTabs::aboutVersion()
{
    std::unique_ptr<SettingsAboutTab> tab(makeAbout(QString()));
    QCOMPARE(tab->version(), "2.0.0");
    QVERIFY(tab->findChildren<BrandText *>().size() > 0);
    // The "v" belongs to the label alone; version() returns the bare number. Any one label showing
    // it is enough.
    bool shown = false;
    for (BrandText *text : tab->findChildren<BrandText *>())
        shown = shown || text->text() == QLatin1String("v2.0.0");
    QVERIFY(shown);
    QCOMPARE(SettingsTexts::aboutVersion(QStringLiteral("2.4.1")), "2.4.1");
}

void TestSettingsInfoTabs::updatesSheetClosesOnReturn()
{
    std::unique_ptr<SettingsAboutTab> tab(makeAbout(QString()));
    tab->show();
    tab->button(SettingsTexts::checkForUpdates)->click();
    auto *sheet = qobject_cast<UpdatesStubSheet *>(tab->updatesSheet());
    QVERIFY(sheet);
    QCOMPARE(sheet->versionLine()->text(), "You're running Hourloom <b>v2.0.0</b>, a preview build.");
    QCOMPARE(sheet->versionLine()->textFormat(), Qt::RichText);
    // The line is rich text, so angle brackets in the version must be escaped or they would be
    // read as markup.
    QCOMPARE(SettingsTexts::runningVersion(QStringLiteral("2<b>"), true),
             "You're running Hourloom <b>v2&lt;b&gt;</b>, a preview build.");
    QCOMPARE(sheet->width(), UpdatesStubSheet::kWidth);
    // The key press needs the sheet on screen, and the sheet then goes away through the event
    // loop, hence the retrying check after it.
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QTest::keyClick(sheet, Qt::Key_Return);
    QTRY_VERIFY(!tab->updatesSheet());
}

void TestSettingsInfoTabs::gettingStartedPostsAfterTheWindow()
{
    std::unique_ptr<SettingsAboutTab> tab(makeAbout());
    QList<qint64> posted;
    connect(&m_wizard, &WelcomeWizardBus::present, this, [&] { posted << m_clock.elapsed(); });
    SymbolButton *replay = tab->button(SettingsTexts::gettingStarted);
    replay->click();
    // A second press before the first delay is over must not be merged with it: two presses give
    // two window calls and two posts.
    replay->click();
    QCOMPARE(m_mainWindowOpened.size(), 2);
    // No event loop has run since the clicks, so a post here would mean the bus was called
    // directly and not after the delay.
    QVERIFY(posted.isEmpty());
    QTRY_COMPARE(posted.size(), 2);
    // The 5 ms allowance absorbs whole-millisecond readings and a timer that fires slightly early.
    QVERIFY(posted[0] - m_mainWindowOpened[0] >= SettingsAboutTab::kWizardDelayMs - 5);
}

void TestSettingsInfoTabs::linkButtons()
{
    std::unique_ptr<SettingsAboutTab> about(makeAbout());
    SettingsAccountTab account(*m_urls, links());
    SymbolButton *pitchIn = about->button(QStringLiteral("Open hourloom.example/pitch-in"));
    QVERIFY(pitchIn);
    // The click order fixes the indexes used below: mail 0, help 1, pitch-in 2, fund 3, manage 4.
    const QList<SymbolButton *> order{about->button(SettingsTexts::email), about->button(SettingsTexts::helpCenter),
                                      pitchIn, account.fundButton(), account.manageButton()};
    for (SymbolButton *button : order)
        button->click();
    // Comes before the indexing, since a failed comparison leaves the function.
    QCOMPARE(m_urls->opened.size(), 5);
    QCOMPARE(m_urls->opened[0].toString(), "mailto:help@hourloom.example");
    QVERIFY(m_urls->opened[1].toString().endsWith("/support"));
    QVERIFY(m_urls->opened[2].toString().endsWith("/pitch-in"));
    QVERIFY(m_urls->opened[3].toString().endsWith("/fund"));
    QVERIFY(m_urls->opened[4].toString().endsWith("/manage"));

    // Only the two ways to chip in are amber.
    QStringList amber;
    // The About tab's buttons are listed ahead of the Account tab's, which settles the order of
    // the two expected texts.
    for (SymbolButton *button : about->findChildren<SymbolButton *>() + account.findChildren<SymbolButton *>()) {
        if (button->style() == SymbolButton::Style::Tinted)
            amber << button->text();
    }
    QCOMPARE(amber, (QStringList{"Open hourloom.example/pitch-in", "Open the Development Fund"}));
}

void TestSettingsInfoTabs::linksLeftOutStayDisabled()
{
    // No site and no email, only the third argument, so the fund link must work without a site to
    // build it from.
    SettingsAccountTab account(*m_urls, SiteLinks::from(QString(), QString(), QStringLiteral("https://fund.example/x")));
    QVERIFY(account.fundButton()->isEnabled()); // the fund's own address, as the tray's row has it
    QVERIFY(!account.manageButton()->isEnabled());
    account.fundButton()->click();
    QCOMPARE(m_urls->opened, QList<QUrl>{QUrl("https://fund.example/x")});

    // An enabled button carries no explanation; the note is for the disabled ones.
    QCOMPARE(account.fundButton()->toolTip(), QString());

    // Each one left out says why, to the pointer and to assistive technology alike.
    SettingsAboutTab about({*m_urls, m_wizard, [] {}, SiteLinks(), QString(), 2026});
    // pitchInButton(QString()) yields the text the button has when there is no short address to
    // show, so the lookup by text still finds it.
    for (QAbstractButton *link : {static_cast<QAbstractButton *>(account.manageButton()),
                                  static_cast<QAbstractButton *>(about.button(SettingsTexts::email)),
                                  static_cast<QAbstractButton *>(about.button(SettingsTexts::helpCenter)),
                                  static_cast<QAbstractButton *>(about.button(SettingsTexts::pitchInButton(QString())))}) {
        // Neither tab is ever shown here, so isVisible() would be false for all four.
        // isVisibleTo() asks whether the button would appear along with its window.
        QVERIFY(link->isVisibleTo(link->window()));
        QVERIFY(!link->isEnabled());
        QCOMPARE(link->toolTip(), MissingAddress::note());
        QCOMPARE(link->accessibleDescription(), MissingAddress::note());
    }
}

// The class with Q_OBJECT sits in a .cpp, so its moc output has to be included below the
// definition.
QTEST_MAIN(TestSettingsInfoTabs)
#include "tst_settings_info_tabs.moc"
