/*
 * Checks that preferences survive the trip through the settings file and drive the parts of the
 * desktop that depend on them. A test either writes raw INI text and loads it, or calls setters
 * and looks at the file through a separate reader or a second preferences object. Loading replaces
 * unusable values with defaults, while setters store what they are given. The platform side is
 * replaced by fakes: one records activation policy calls in order, the other plays the desktop's
 * colour scheme. Raising windows is put off by one event loop turn, so those tests must process
 * events before they look.
 */
#include "style/AppAppearance.h"
#include "data/AppPreferences.h"
#include "platform/UserDefaults.h"
#include "support/FakeActivationPolicy.h"
#include "support/FakeColorScheme.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestAppPreferences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no row sees settings left
    // by another.
    void init();
    void cleanup();
    void loading_data();
    void loading();
    void assignmentsWriteThrough();
    void unusableFileIsLeftAlone_data();
    void unusableFileIsLeftAlone();
    void noLowerBoundUntilNextLaunch();
    void sameValueWritesWithoutSignal();
    void themeDrivesAppearance();
    void dockIconAndSettingsWindow();
    void closedWindowIsNotRaised();

private:
    void writeSettings(const QByteArray &ini);
    QVariant stored(const char *key);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<FakeActivationPolicy> m_policy;
    std::unique_ptr<FakeColorScheme> m_scheme;
};

void TestAppPreferences::init()
{
    // The environment comes up first and cleanup takes it down last, so the fakes live within it.
    m_env = std::make_unique<TestEnvironment>();
    m_policy = std::make_unique<FakeActivationPolicy>();
    m_scheme = std::make_unique<FakeColorScheme>();
}

void TestAppPreferences::cleanup()
{
    m_scheme.reset();
    m_policy.reset();
    m_env.reset();
}

// QFile does not create missing folders, hence the mkpath. The file is flushed and closed when f
// goes out of scope, so the text is on disk before the caller creates its preferences.
void TestAppPreferences::writeSettings(const QByteArray &ini)
{
    const QString path = UserDefaults::filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ini);
}

// Goes around the preferences object, so it shows what was written and not what that object holds
// in memory.
QVariant TestAppPreferences::stored(const char *key)
{
    return UserDefaults::open()->value(QLatin1String(key));
}

void TestAppPreferences::loading_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<AppTheme>("theme");
    QTest::addColumn<YourTimeMode>("mode");
    QTest::addColumn<bool>("dock");
    QTest::addColumn<bool>("reminders");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("duration");

    // Shorthands for the defaults of the two enum columns; the other defaults are true, true, 60
    // and 10.
    const auto S = AppTheme::system;
    const auto O = YourTimeMode::orbs;
    // Empty bytes mean that no file is written at all, unlike the next row, which has a file
    // without keys.
    QTest::newRow("no file") << QByteArray() << S << O << true << true << 60 << 10;
    QTest::newRow("empty section") << QByteArray("[General]\n") << S << O << true << true << 60 << 10;
    QTest::newRow("all stored") << QByteArray("[General]\nv2_theme=dark\nv2_yourtime_view=bars\n"
                                              "v2_shows_dock_icon=false\nv2_break_reminders_enabled=false\n"
                                              "v2_break_interval_minutes=45\nv2_break_duration_minutes=5\n")
                                << AppTheme::dark << YourTimeMode::bars << false << false << 45 << 5;
    QTest::newRow("light, luminous") << QByteArray("[General]\nv2_theme=light\nv2_yourtime_view=luminous\n")
                                     << AppTheme::light << YourTimeMode::luminous << true << true << 60 << 10;
    // Stored names are matched case by case: "Dark" is as unknown as any other word and gives the
    // default.
    QTest::newRow("capitalised texts match nothing")
        << QByteArray("[General]\nv2_theme=Dark\nv2_yourtime_view=Bars\n") << S << O << true << true << 60 << 10;
    QTest::newRow("unknown view") << QByteArray("[General]\nv2_yourtime_view=grid\n") << S << O << true << true
                                  << 60 << 10;
    // Minutes below one are replaced by the default, not raised to the nearest valid number: 0
    // becomes 60 and -3 becomes 10.
    QTest::newRow("zero and negative minutes")
        << QByteArray("[General]\nv2_break_interval_minutes=0\nv2_break_duration_minutes=-3\n") << S << O << true
        << true << 60 << 10;
    // Each bad value falls back on its own. The quotes keep "dark, light" one text, "banana" and
    // 2.5 are not booleans, and 1.5 is not rounded to a whole minute.
    QTest::newRow("mistyped values") << QByteArray("[General]\nv2_theme=\"dark, light\"\nv2_shows_dock_icon=banana\n"
                                                   "v2_break_reminders_enabled=2.5\n"
                                                   "v2_break_interval_minutes=soon\nv2_break_duration_minutes=1.5\n")
                                     << S << O << true << true << 60 << 10;
    // Without quotes QSettings splits at the comma and returns a list of texts, a different type
    // from the row above.
    QTest::newRow("list where text belongs") << QByteArray("[General]\nv2_theme=dark, light\n") << S << O << true
                                             << true << 60 << 10;
    // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647. It must give the
    // default and not a wrapped number.
    QTest::newRow("too large for minutes")
        << QByteArray("[General]\nv2_break_interval_minutes=99999999999\n") << S << O << true << true << 60 << 10;
    // 0 and 1 are accepted as booleans. Since the default is true, the 0 is what proves that the
    // value was read.
    QTest::newRow("numeric booleans") << QByteArray("[General]\nv2_shows_dock_icon=0\nv2_break_reminders_enabled=1\n")
                                      << S << O << false << true << 60 << 10;
}

void TestAppPreferences::loading()
{
    QFETCH(QByteArray, ini);
    // Skipping the write keeps the "no file" row free of even an empty file.
    if (!ini.isEmpty())
        writeSettings(ini);
    const AppPreferences prefs;
    QTEST(prefs.theme(), "theme");
    QTEST(prefs.yourTimeMode(), "mode");
    QTEST(prefs.showsDockIcon(), "dock");
    QTEST(prefs.breakRemindersEnabled(), "reminders");
    QTEST(prefs.breakIntervalMinutes(), "interval");
    QTEST(prefs.breakDurationMinutes(), "duration");
    // Whether the settings window is open belongs to the running session, so it starts false
    // whatever the file says.
    QCOMPARE(prefs.settingsOpen(), false);
}

void TestAppPreferences::assignmentsWriteThrough()
{
    {
        // The inner scope ends this object before the fresh one loads, so nothing but the store
        // can carry the values over.
        AppPreferences prefs(m_policy.get());
        prefs.setTheme(AppTheme::light);
        prefs.setYourTimeMode(YourTimeMode::luminous);
        prefs.setShowsDockIcon(false);
        prefs.setBreakRemindersEnabled(false);
        prefs.setBreakIntervalMinutes(25);
        prefs.setBreakDurationMinutes(7);
        prefs.setSettingsOpen(true);
        // Read while the object is still alive: a setter writes at once and does not wait for
        // destruction.
        QCOMPARE(stored(AppPreferences::kThemeKey).toString(), QStringLiteral("light"));
        QCOMPARE(stored(AppPreferences::kYourTimeModeKey).toString(), QStringLiteral("luminous"));
    }
    const AppPreferences fresh;
    QCOMPARE(fresh.theme(), AppTheme::light);
    QCOMPARE(fresh.yourTimeMode(), YourTimeMode::luminous);
    QCOMPARE(fresh.showsDockIcon(), false);
    QCOMPARE(fresh.breakRemindersEnabled(), false);
    QCOMPARE(fresh.breakIntervalMinutes(), 25);
    QCOMPARE(fresh.breakDurationMinutes(), 7);
    QCOMPARE(fresh.settingsOpen(), false); // never stored
}

void TestAppPreferences::unusableFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo, which would block the first read") << u"fifo"_s;
    QTest::newRow("folder") << u"folder"_s;
    QTest::newRow("over the size cap") << u"huge"_s;
}

void TestAppPreferences::unusableFileIsLeftAlone()
{
    QFETCH(QString, kind);
    const QString path = UserDefaults::filePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // mkfifo takes the path in the file system's byte encoding, not as a QString.
    const QByteArray encoded = QFile::encodeName(path);
    if (kind == u"fifo"_s) {
        // Opening a FIFO for reading normally blocks until a writer appears, so the kind of file
        // must be checked before it is opened.
        QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("[General]\nv2_theme=dark\n") > 0);
        // Grows the file to 5 << 20, or 5242880 bytes. Its beginning is still valid and says dark,
        // so reading system below proves that the content was not used.
        QVERIFY(file.resize(qint64(5) << 20));
    }
    const QFileInfo before(path);

    // The warning is required, not just tolerated: an announced message that does not arrive fails
    // the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Settings file .* starting on defaults"_s));
    {
        AppPreferences prefs;
        QCOMPARE(prefs.theme(), AppTheme::system);
        prefs.setTheme(AppTheme::light);
    }
    // The run goes on with what it set, in memory; the file is as it was.
    QCOMPARE(AppPreferences().theme(), AppTheme::light);
    const QFileInfo after(path);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.lastModified(), before.lastModified());
}

// Setters take any number and store it; the lower bound applies on loading. So 0 is live and
// stored for this object, while an object created afterwards reads the same key as 60.
void TestAppPreferences::noLowerBoundUntilNextLaunch()
{
    AppPreferences prefs(m_policy.get());
    prefs.setBreakIntervalMinutes(0);
    prefs.setBreakDurationMinutes(-2);
    QCOMPARE(prefs.breakIntervalMinutes(), 0);
    QCOMPARE(prefs.breakDurationMinutes(), -2);
    QCOMPARE(stored(AppPreferences::kBreakIntervalKey).toInt(), 0);
    QCOMPARE(stored(AppPreferences::kBreakDurationKey).toInt(), -2);

    const AppPreferences fresh;
    QCOMPARE(fresh.breakIntervalMinutes(), 60);
    QCOMPARE(fresh.breakDurationMinutes(), 10);
}

void TestAppPreferences::sameValueWritesWithoutSignal()
{
    AppPreferences prefs(m_policy.get());
    // Set before the spies exist, so this first change is not counted.
    prefs.setTheme(AppTheme::dark);
    QSignalSpy themeSpy(&prefs, &AppPreferences::themeChanged);
    QSignalSpy intervalSpy(&prefs, &AppPreferences::breakIntervalMinutesChanged);
    QSignalSpy dockSpy(&prefs, &AppPreferences::showsDockIconChanged);

    // Someone else changed the key behind our back.
    UserDefaults::open()->remove(QLatin1String(AppPreferences::kThemeKey));

    // The value equals the one in memory, so no signal goes out, yet the removed key is back. The
    // write must therefore not hang on the comparison.
    prefs.setTheme(AppTheme::dark);
    QCOMPARE(themeSpy.count(), 0);
    QCOMPARE(stored(AppPreferences::kThemeKey).toString(), QStringLiteral("dark"));

    m_policy->calls.clear();
    // The icon is shown by default, so this changes nothing. The policy is applied again all the
    // same, but without a signal.
    prefs.setShowsDockIcon(true);
    QCOMPARE(dockSpy.count(), 0);
    QCOMPARE(m_policy->calls, (QStringList{"policy regular", "activate"}));

    // 60 was in force as a default without being stored; setting it puts the key in the store.
    prefs.setBreakIntervalMinutes(60);
    QCOMPARE(intervalSpy.count(), 0);
    QCOMPARE(stored(AppPreferences::kBreakIntervalKey).toInt(), 60);

    // Real changes, to show that the silent spies above were connected.
    prefs.setBreakIntervalMinutes(30);
    prefs.setTheme(AppTheme::light);
    QCOMPARE(intervalSpy.count(), 1);
    QCOMPARE(themeSpy.count(), 1);
}

void TestAppPreferences::themeDrivesAppearance()
{
    AppAppearance appearance(*m_scheme);
    appearance.followTheme(AppTheme::system);
    QCOMPARE(appearance.effective(), Appearance::light);
    m_scheme->set(Appearance::dark);
    QCOMPARE(appearance.effective(), Appearance::dark);

    appearance.followTheme(AppTheme::light); // forced light wins over the desktop
    QCOMPARE(appearance.effective(), Appearance::light);
    appearance.followTheme(AppTheme::dark);
    // A forced theme ignores the desktop's change, but the change is not lost: returning to system
    // two lines on gives light, the desktop's present state.
    m_scheme->set(Appearance::light);
    QCOMPARE(appearance.effective(), Appearance::dark);
    appearance.followTheme(AppTheme::system);
    QCOMPARE(appearance.effective(), Appearance::light);
}

void TestAppPreferences::dockIconAndSettingsWindow()
{
    QWindow main, panel;
    main.setTitle(QStringLiteral("main"));
    panel.setTitle(QStringLiteral("other"));
    m_policy->windowsOnScreen = {&main, &panel};

    AppPreferences prefs(m_policy.get());
    QSignalSpy openSpy(&prefs, &AppPreferences::settingsOpenChanged);
    // The policy switch happens within the call; bringing the windows back to the front follows in
    // the next event loop turn.
    prefs.setShowsDockIcon(false);
    QCOMPARE(m_policy->calls, QStringList{"policy accessory"});
    QCoreApplication::processEvents(); // one turn later, in their order
    QCOMPARE(m_policy->calls, (QStringList{"policy accessory", "front main", "front other"}));

    m_policy->calls.clear();
    // An open settings window calls for the regular policy even though the icon is still turned
    // off.
    prefs.setSettingsOpen(true);
    QCOMPARE(m_policy->calls, (QStringList{"policy regular", "activate"}));
    prefs.setSettingsOpen(true); // already open: nothing at all
    QCOMPARE(m_policy->calls.size(), 2);
    QCOMPARE(openSpy.count(), 1);

    m_policy->calls.clear();
    m_policy->windowsOnScreen = {&main}; // what is visible just before the switch
    // With the window closed the icon setting decides again, and it is still off.
    prefs.setSettingsOpen(false);
    QCOMPARE(m_policy->calls, QStringList{"policy accessory"});
    QCoreApplication::processEvents();
    QCOMPARE(m_policy->calls, (QStringList{"policy accessory", "front main"}));
    QCOMPARE(openSpy.count(), 2);
    // A missing file proves the point as well as a file without the key, and checking for it first
    // avoids opening one.
    QVERIFY(!QFile::exists(UserDefaults::filePath())
            || !UserDefaults::open()->contains(QStringLiteral("settingsOpen")));
}

void TestAppPreferences::closedWindowIsNotRaised()
{
    // On the heap so that it can be destroyed midway, between the policy switch and the delayed
    // raise.
    auto *doomed = new QWindow;
    doomed->setTitle(QStringLiteral("doomed"));
    QWindow kept;
    kept.setTitle(QStringLiteral("kept"));
    m_policy->windowsOnScreen = {doomed, &kept};

    AppPreferences prefs(m_policy.get());
    prefs.setShowsDockIcon(false);
    // The list in the fake still holds this pointer, now dangling. The delayed step must notice
    // that the window is gone and go on with the next one.
    delete doomed;
    QCoreApplication::processEvents();
    QCOMPARE(m_policy->calls, (QStringList{"policy accessory", "front kept"}));
}

// QWindow needs a GUI application, so a guiless main would not do here.
QTEST_MAIN(TestAppPreferences)
#include "tst_app_preferences.moc"
