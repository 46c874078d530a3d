/*
 * Types into the Profile and Invoice Defaults tabs and compares the JSON file on disk with the
 * prefsChanged signals they cause. A tab reads the file when it comes on screen and saves on each
 * edit, so a test puts its file down first, then shows the tab, then types. The signal counts save
 * attempts, failed ones included, so the file and the failure line are checked separately.
 */
#include "data/PrefsNotifications.h"
#include "kit/BrandText.h"
#include "settings/SettingsInvoiceDefaultsTab.h"
#include "settings/SettingsProfileTab.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using Snapshot = PrefsStore::Snapshot;

// The Profile and Invoice Defaults tabs over a temporary data folder: what each
// appearance reads and writes back, and what every keystroke saves.
class TestSettingsPrefsTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void noFileWritesNothingUntilTyping();
    void keystrokeSavesAllTenKeys();
    void readOnlyFolderStillAnnounces();
    void unusableFileIsLeftAlone();
    void partialFileGainsKeysOnce();
    void numberedTaxStaysItsValue();
    void clearedTermsComeBackOnNextAppearance();
    void notesKeepLineBreaks();
    void tabsShareTheFile();

private:
    // Parses the file anew on each call. Bytes that aren't valid JSON come out as an empty object,
    // so a test about a broken file has to compare raw bytes.
    QJsonObject file() const { return QJsonDocument::fromJson(m_env->readDataFile(kFile)).object(); }
    // The field is named by a Snapshot member pointer. The cast gives null for a control of
    // another kind, so notes and clientAddr go through editor().
    static QLineEdit *line(PrefsFormPage &tab, PrefsFormPage::Field field)
    {
        return qobject_cast<QLineEdit *>(tab.control(field));
    }
    static QPlainTextEdit *editor(PrefsFormPage &tab, PrefsFormPage::Field field)
    {
        return qobject_cast<QPlainTextEdit *>(tab.control(field));
    }
    // Showing the same tab again makes it reread the file; control pointers fetched earlier stay
    // valid.
    static void reappear(QWidget &tab)
    {
        tab.hide();
        tab.show();
    }

    const QString kFile = QStringLiteral("invoice_prefs.json");
    TestEnvironment *m_env = nullptr;
    // Shared by both tabs, so one spy counts the saves of either.
    PrefsNotifications *m_notices = nullptr;
};

void TestSettingsPrefsTabs::init()
{
    m_env = new TestEnvironment;
    m_notices = new PrefsNotifications;
}

void TestSettingsPrefsTabs::cleanup()
{
    delete m_notices;
    delete m_env;
}

void TestSettingsPrefsTabs::noFileWritesNothingUntilTyping()
{
    // Set up before the tabs, so a save made while building or showing them would be counted too.
    QSignalSpy saved(m_notices, &PrefsNotifications::prefsChanged);
    SettingsProfileTab profile(*m_notices);
    SettingsInvoiceDefaultsTab defaults(*m_notices);
    profile.show();
    defaults.show();
    QVERIFY(profile.loaded() && defaults.loaded());
    QCOMPARE(line(profile, &Snapshot::yourName)->text(), QString());
    // "Net 15" and "0" are defaults filled in on screen only; the file must still not exist
    // afterwards.
    QCOMPARE(line(defaults, &Snapshot::dueDate)->text(), "Net 15");
    QCOMPARE(line(defaults, &Snapshot::tax)->text(), "0");
    QCOMPARE(editor(defaults, &Snapshot::notes)->toPlainText(), QString());
    QVERIFY(!QFile::exists(m_env->dataFile(kFile)));
    QCOMPARE(saved.count(), 0);
    QVERIFY(profile.failureLine()->isHidden());
}

void TestSettingsPrefsTabs::keystrokeSavesAllTenKeys()
{
    // All ten keys are present, because a missing one would make show() save and spoil the zero
    // count below. The first three keys belong to no field on the tabs.
    m_env->writeDataFile(kFile, R"({"invoice_count": 12, "rates": {"Promo": 85}, "pi_hint_shown": true,
        "your_name": "", "your_email": "", "your_site": "", "your_loc": "", "client_name": "",
        "client_email": "", "client_addr": "", "due_date": "Net 15", "tax": "0", "notes": ""})");
    QSignalSpy saved(m_notices, &PrefsNotifications::prefsChanged);
    SettingsProfileTab profile(*m_notices);
    profile.show();
    QCOMPARE(saved.count(), 0); // the file already says what the tab shows

    // Two letters, two saves: nothing is batched between keystrokes.
    QTest::keyClicks(line(profile, &Snapshot::yourName), QStringLiteral("Ab"));
    QCOMPARE(saved.count(), 2);
    const QJsonObject o = file();
    QCOMPARE(o.value("your_name").toString(), "Ab");
    // An edit on Profile writes the invoice defaults as well, since each save carries all ten
    // keys.
    for (const char *key : {"your_name", "your_email", "your_site", "your_loc", "client_name", "client_email",
                            "client_addr", "due_date", "tax", "notes"})
        QVERIFY2(o.value(QLatin1String(key)).isString(), key);
    // Keys the tabs don't edit must come through a save unchanged, nested objects included.
    QCOMPARE(o.value("invoice_count").toInt(), 12);
    QCOMPARE(o.value("rates").toObject().value("Promo").toDouble(), 85.0);
    QVERIFY(o.value("pi_hint_shown").toBool());
}

void TestSettingsPrefsTabs::readOnlyFolderStillAnnounces()
{
    SettingsProfileTab profile(*m_notices);
    profile.show();
    QSignalSpy saved(m_notices, &PrefsNotifications::prefsChanged);
    {
        // Writes are refused until this block ends. The signal still goes out once, so listeners
        // hear of the edit though the disk has none of it.
        WriteFault fault;
        QTest::keyClicks(line(profile, &Snapshot::yourName), QStringLiteral("A"));
        QCOMPARE(saved.count(), 1);
        QVERIFY(!profile.failureLine()->isHidden());
        QCOMPARE(profile.failureLine()->text(), "Couldn't save invoice_prefs.json: the disk refused the write. Nothing was changed.");
        QCOMPARE(line(profile, &Snapshot::yourName)->text(), "A"); // the text stays on screen
    }
    // The next keystroke tries again and the line goes away.
    QTest::keyClicks(line(profile, &Snapshot::yourName), QStringLiteral("n"));
    QCOMPARE(saved.count(), 2);
    QVERIFY(profile.failureLine()->isHidden());
    // The "A" that failed isn't lost: a save sends the field's whole text, so "n" brings "An" to
    // disk.
    QCOMPARE(file().value("your_name").toString(), "An");
}

void TestSettingsPrefsTabs::unusableFileIsLeftAlone()
{
    // Cut off after the colon, so it can't be parsed, yet it still holds a count of 41 that a save
    // with defaults would wipe out.
    const QByteArray broken = R"({"invoice_count": 41, "your_name": )";
    m_env->writeDataFile(kFile, broken);
    QSignalSpy saved(m_notices, &PrefsNotifications::prefsChanged);
    SettingsProfileTab profile(*m_notices);
    profile.show();
    QCOMPARE(line(profile, &Snapshot::yourName)->text(), QString());
    QTest::keyClicks(line(profile, &Snapshot::yourName), QStringLiteral("A"));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(profile.failureLine()->text(), "Couldn't save your details. invoice_prefs.json can't be read.");
    // Byte for byte, since the broken text can't be compared as JSON.
    QCOMPARE(m_env->readDataFile(kFile), broken);
}

void TestSettingsPrefsTabs::partialFileGainsKeysOnce()
{
    m_env->writeDataFile(kFile, R"({"your_name": "Ana Lima", "invoice_count": 3})");
    QSignalSpy saved(m_notices, &PrefsNotifications::prefsChanged);
    SettingsProfileTab profile(*m_notices);
    profile.show();
    QCOMPARE(line(profile, &Snapshot::yourName)->text(), "Ana Lima");
    // No key was pressed: showing the tab found missing keys and saved once to add them.
    QCOMPARE(saved.count(), 1);
    const QJsonObject o = file();
    // The ten keys of the tabs, your_name among them, plus invoice_count.
    QCOMPARE(o.size(), 11);
    QCOMPARE(o.value("due_date").toString(), "Net 15");
    QCOMPARE(o.value("tax").toString(), "0");
    QCOMPARE(o.value("invoice_count").toInt(), 3);

    const QByteArray before = m_env->readDataFile(kFile);
    // Now the file is complete, so a second appearance must neither save nor signal.
    reappear(profile);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(m_env->readDataFile(kFile), before);
}

void TestSettingsPrefsTabs::numberedTaxStaysItsValue()
{
    // The tax is a JSON number here, not the string the tabs write. It must become "8" and not
    // fall back to the default "0".
    m_env->writeDataFile(kFile, R"({"tax": 8, "due_date": "Net 30"})");
    SettingsInvoiceDefaultsTab defaults(*m_notices);
    defaults.show();
    QCOMPARE(line(defaults, &Snapshot::tax)->text(), "8");
    // Already a string before any typing, so showing the tab did the conversion; the save after
    // "Studio" must keep it.
    QCOMPARE(file().value("tax"), QJsonValue("8"));
    QTest::keyClicks(line(defaults, &Snapshot::clientName), QStringLiteral("Studio"));
    QCOMPARE(file().value("tax"), QJsonValue("8"));
}

void TestSettingsPrefsTabs::clearedTermsComeBackOnNextAppearance()
{
    SettingsInvoiceDefaultsTab defaults(*m_notices);
    defaults.show();
    QLineEdit *terms = line(defaults, &Snapshot::dueDate);
    terms->selectAll();
    // Clears the field in one edit. The empty string is stored as it is, and the default doesn't
    // jump back in while the field is being edited.
    QTest::keyClick(terms, Qt::Key_Backspace);
    QCOMPARE(file().value("due_date"), QJsonValue(""));
    QCOMPARE(terms->text(), QString());

    // Created after the clearing, so it counts just the save that puts "Net 15" back when the tab
    // reappears.
    QSignalSpy saved(m_notices, &PrefsNotifications::prefsChanged);
    reappear(defaults);
    QCOMPARE(terms->text(), "Net 15");
    QCOMPARE(saved.count(), 1);
    QCOMPARE(file().value("due_date"), QJsonValue("Net 15"));
}

void TestSettingsPrefsTabs::notesKeepLineBreaks()
{
    SettingsInvoiceDefaultsTab defaults(*m_notices);
    defaults.resize(560, 468);
    defaults.show();
    QPlainTextEdit *notes = editor(defaults, &Snapshot::notes);
    QTest::keyClicks(notes, QStringLiteral("Thanks"));
    // Return must add a line break to the notes, not be swallowed or leave the field.
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("Wire to IBAN"));
    QCOMPARE(file().value("notes").toString(), "Thanks\nWire to IBAN");
    // The height limits sit on the box around the editor, so the parent is measured.
    QWidget *box = notes->parentWidget();
    QVERIFY(box->height() >= 60 && box->height() <= 100);
    QCOMPARE(editor(defaults, &Snapshot::clientAddr)->parentWidget()->maximumHeight(), 80);
}

void TestSettingsPrefsTabs::tabsShareTheFile()
{
    // Both tabs exist before the edit, but Profile is shown only after it. Because a save writes
    // all ten keys from the tab's own copy, a copy taken at construction would put an empty
    // address over "1 Main St".
    SettingsInvoiceDefaultsTab defaults(*m_notices);
    SettingsProfileTab profile(*m_notices);
    defaults.show();
    QTest::keyClicks(editor(defaults, &Snapshot::clientAddr), QStringLiteral("1 Main St"));
    defaults.hide();
    profile.show(); // comes on screen after the edit: its copy holds the new address
    QTest::keyClicks(line(profile, &Snapshot::yourName), QStringLiteral("Ana"));
    QCOMPARE(file().value("client_addr").toString(), "1 Main St");
    QCOMPARE(file().value("your_name").toString(), "Ana");
}

QTEST_MAIN(TestSettingsPrefsTabs)
#include "tst_settings_prefs_tabs.moc"
