/*
 * Checks the sheet that adds a hand-entered session to sessions.json. The tests build a Fixture,
 * fill in the fields and press Save, Cancel, Return or Escape, then look at the failure message,
 * the number of callbacks and the log. One table of durations is run against the static
 * calculation, the total text, the button and the checked request, because these must agree. The
 * log is compared byte for byte, so a refused or failed save must leave it exactly as it was.
 */
#include "data/JsonFile.h"
#include "kit/SheetButton.h"
#include "kit/NameComboBox.h"
#include "sessions/CreateSessionSheet.h"
#include "support-ui/Screenshots.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kLog = u"sessions.json"_s;

// Rows and members the sheet does not know, which a save must carry over untouched.
const QByteArray kFixture = R"({
  "completed_projects": ["Old reel"],
  "tracker": {"build": 7},
  "sessions": [
    {"project": "Brand film", "date": "2024-03-01", "app": "DaVinci Resolve", "duration": 5400,
     "started": 1709300000.5, "billed": true, "future": "keep"},
    {"project": "Teaser", "date": "2024-03-02", "app": "Blender", "duration": 1200}
  ]
})";

const QStringList kApps{u"Manual"_s, u"DaVinci Resolve"_s, u"Blender"_s, u"Imagen AI"_s};
// The extra 250 milliseconds show that the start time is stored with its fraction: 1709650000250
// becomes 1709650000.25 in the saved row.
constexpr qint64 kNowMs = 1709650000250; // 2024-03-05 09:46:40.25 in New York

// Member order matters: the environment and the fake clock must exist before the sheet, which
// takes its default day from the clock, and must outlive it. The callback captures this, so a
// Fixture has to stay where it was built.
struct Fixture
{
    TestEnvironment env;
    FakeClock clock{kNowMs};
    int created = 0;
    bool visibleWhenCreated = false;
    CreateSessionSheet sheet{CreateSessionSheet::Input{kApps}, [this] {
                                 ++created;
                                 visibleWhenCreated = sheet.isVisible();
                             }};

    void fill(const QString &name, const QString &hours, const QString &minutes)
    {
        sheet.nameField()->setText(name);
        sheet.hoursField()->setText(hours);
        sheet.minutesField()->setText(minutes);
    }
};

// Apps are found by item data, not by the text shown. A name missing from the list gives index -1
// and clears the choice, so pass one of kApps.
void chooseApp(CreateSessionSheet &sheet, const QString &app)
{
    NameComboBox *box = sheet.appBox();
    box->setCurrentIndex(box->findData(app));
}
} // namespace

class TestCreateSessionSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void duration_data();
    void duration();
    void opensWithDefaults();
    void saveAppendsExactlyOneManualRow();
    void blankNamesAndRefusals();
    void failedWriteKeepsTheSheet_data();
    void failedWriteKeepsTheSheet();
    void cancelAndEscapeWriteNothing();
    void screenshots();
};

// Hours and minutes are read separately. Text that is not a whole number, or is negative, counts
// as 0 in its own field while the other field still counts. Minutes above 59 become 59. If the sum
// does not fit a signed 64-bit number of seconds, the whole total is 0.
void TestCreateSessionSheet::duration_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("total");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("plain") << "2" << "30" << "2h 30m" << qint64(9000);
    QTest::newRow("minutes held at 59") << "" << "75" << "0h 59m" << qint64(3540);
    QTest::newRow("negative hours") << "-3" << "15" << "0h 15m" << qint64(900);
    QTest::newRow("negative minutes") << "" << "-10" << "0h 00m" << qint64(0);
    QTest::newRow("decimal") << "1.5" << "" << "0h 00m" << qint64(0);
    QTest::newRow("unit") << "2h" << "" << "0h 00m" << qint64(0);
    QTest::newRow("leading blank") << " 2" << "" << "0h 00m" << qint64(0);
    QTest::newRow("plus sign") << "+2" << "" << "2h 00m" << qint64(7200);
    QTest::newRow("sign alone") << "+" << "-" << "0h 00m" << qint64(0);
    QTest::newRow("other digits") << u"\u0662"_s << "" << "0h 00m" << qint64(0);
    // This is 2^63, one too many for a signed 64-bit number, so the hours do not parse and count
    // as 0. The 5 minutes remain as 300 seconds.
    QTest::newRow("beyond 64 bits") << "9223372036854775808" << "5" << "0h 05m" << qint64(300);
    // Here the hours do parse, but times 3600 they overflow, so the total is 0.
    QTest::newRow("hours overflow") << "9223372036854775807" << "0" << "0h 00m" << qint64(0);
    // These hours make 9223372036854774000 seconds, 1807 below the largest value. 31 minutes add
    // 1860 and overflow; 30 minutes add 1800 and fit, as the next row shows.
    QTest::newRow("minutes tip over") << "2562047788015215" << "31" << "0h 00m" << qint64(0);
    QTest::newRow("largest that fits") << "2562047788015215" << "30" << "2562047788015215h 30m"
                                       << qint64(9223372036854775800);
}

void TestCreateSessionSheet::duration()
{
    QFETCH(QString, hours);
    QFETCH(QString, minutes);
    QFETCH(QString, total);
    QFETCH(qint64, seconds);
    QCOMPARE(CreateSessionSheet::durationSeconds(hours, minutes), seconds);

    // The Total, the button and what Save would write agree.
    Fixture f;
    f.fill(u"Logo Anim"_s, hours, minutes);
    QCOMPARE(f.sheet.totalText(), total);
    QCOMPARE(f.sheet.actionButton()->isEnabled(), seconds > 0);
    // The name is valid in every row, so the duration alone decides whether check returns a
    // request.
    const auto request = CreateSessionSheet::check(f.sheet.form());
    QCOMPARE(request.has_value(), seconds > 0);
    if (request)
        QCOMPARE(request->seconds, seconds);
}

void TestCreateSessionSheet::opensWithDefaults()
{
    Fixture f;
    QCOMPARE(f.sheet.size(), CreateSessionSheet::kSize);
    QCOMPARE(f.sheet.title(), u"Add Session"_s);
    QCOMPARE(f.sheet.dayField()->date(), QDate(2024, 3, 5));
    QCOMPARE(f.sheet.form().app, u"Manual"_s);
    QCOMPARE(f.sheet.totalText(), u"0h 00m"_s);
    QVERIFY(!f.sheet.actionButton()->isEnabled());
    QVERIFY(f.sheet.failure().isEmpty());
    QStringList menu;
    for (int i = 0; i < f.sheet.appBox()->count(); ++i)
        menu << f.sheet.appBox()->itemText(i);
    QCOMPARE(menu, kApps);
    for (QWidget *field : QList<QWidget *>{f.sheet.nameField(), f.sheet.dayField(), f.sheet.appBox(),
                                           f.sheet.hoursField(), f.sheet.minutesField()}) {
        QVERIFY(!field->accessibleName().isEmpty());
        // TabFocus is one bit of the policy, so it is masked rather than compared: a field with
        // StrongFocus passes too.
        QVERIFY(field->focusPolicy() & Qt::TabFocus);
    }
}

void TestCreateSessionSheet::saveAppendsExactlyOneManualRow()
{
    Fixture f;
    f.env.writeDataFile(kLog, kFixture);
    f.sheet.show();
    f.fill(u"  Logo Anim  "_s, u"2"_s, u"30"_s);
    // The day differs from the clock's 5 March, so the saved date can only come from the field.
    // The started value still comes from the clock and does not follow the chosen day.
    f.sheet.dayField()->setDate(QDate(2024, 3, 4));
    chooseApp(f.sheet, u"Blender"_s);
    QCOMPARE(f.sheet.form().app, u"Blender"_s);

    // Return in the name field reaches the sheet's action.
    QTest::keyClick(f.sheet.nameField(), Qt::Key_Return);
    QCOMPARE(f.created, 1);
    QVERIFY2(f.visibleWhenCreated, "the presenter hears of the row before the sheet closes");
    QCOMPARE(f.sheet.result(), int(QDialog::Accepted));
    QVERIFY(!f.sheet.isVisible());

    // The expectation starts from the fixture and adds one row at the end, so a save that drops an
    // unknown member or reorders the old rows fails.
    QJsonObject expected = QJsonDocument::fromJson(kFixture).object();
    QJsonArray rows = expected.value("sessions"_L1).toArray();
    rows.append(QJsonObject{{"project", "Logo Anim"},
                            {"date", "2024-03-04"},
                            {"app", "Blender"},
                            {"duration", 9000},
                            {"manual", true},
                            {"started", 1709650000.25}});
    expected.insert("sessions"_L1, rows);
    QCOMPARE(f.env.readDataFile(kLog), JsonFile::serialize(expected));
    // The duration must appear as a plain integer, with no fraction or exponent.
    QVERIFY(f.env.readDataFile(kLog).contains("\"duration\": 9000,"));
}

void TestCreateSessionSheet::blankNamesAndRefusals()
{
    Fixture f;
    f.env.writeDataFile(kLog, kFixture);
    f.fill(u" \t "_s, u"1"_s, u"0"_s);
    QVERIFY(!f.sheet.actionButton()->isEnabled());
    // With the button disabled Return must do nothing at all, so no failure text may appear
    // either.
    QTest::keyClick(&f.sheet, Qt::Key_Return);
    QVERIFY(f.sheet.failure().isEmpty());

    // Line breaks pass the button's check but not the store's.
    f.sheet.nameField()->setText(u"\n\n"_s);
    QVERIFY(f.sheet.actionButton()->isEnabled());
    f.sheet.actionButton()->click();
    QCOMPARE(f.sheet.failure(), u"Couldn't write the session. Try again?"_s);
    QCOMPARE(f.created, 0);
    QCOMPARE(f.env.readDataFile(kLog), kFixture);
}

void TestCreateSessionSheet::failedWriteKeepsTheSheet_data()
{
    QTest::addColumn<bool>("logExists");
    QTest::addColumn<QString>("message");
    // Without a log there is nothing to add to, and no write to blame.
    QTest::newRow("no log") << false << u"Couldn't write the session. Try again?"_s;
    QTest::newRow("write fails") << true
                                 << u"Couldn't save sessions.json: the disk refused the write. Nothing was changed."_s;
}

void TestCreateSessionSheet::failedWriteKeepsTheSheet()
{
    QFETCH(bool, logExists);
    Fixture f;
    if (logExists)
        f.env.writeDataFile(kLog, kFixture);
    f.sheet.show();
    f.fill(u"Logo Anim"_s, u"1"_s, u"15"_s);
    {
        // The fault lasts for this block only, so the retry further down can write. It is set in
        // the row without a log as well, where the message must still not blame the disk.
        WriteFault fault(kLog);
        f.sheet.actionButton()->click();
    }
    QTEST(f.sheet.failure(), "message");
    QCOMPARE(f.created, 0);
    QVERIFY(f.sheet.isVisible());
    // A failed save must not create a log that was not there before.
    QCOMPARE(QFile::exists(f.env.dataFile(kLog)), logExists);
    if (logExists)
        QCOMPARE(f.env.readDataFile(kLog), kFixture);

    // The message stays through further edits, and the input is kept.
    f.sheet.minutesField()->setText(u"20"_s);
    QTEST(f.sheet.failure(), "message");
    QCOMPARE(f.sheet.nameField()->text(), u"Logo Anim"_s);

    // Once the cause is gone a retry goes through and closes the sheet.
    if (!logExists)
        f.env.writeDataFile(kLog, kFixture);
    f.sheet.actionButton()->click();
    QCOMPARE(f.created, 1);
    QVERIFY(!f.sheet.isVisible());
}

void TestCreateSessionSheet::cancelAndEscapeWriteNothing()
{
    for (const bool escape : {false, true}) {
        Fixture f;
        f.env.writeDataFile(kLog, kFixture);
        f.sheet.show();
        f.fill(u"Logo Anim"_s, u"1"_s, u"0"_s);
        if (escape)
            QTest::keyClick(f.sheet.hoursField(), Qt::Key_Escape);
        else
            f.sheet.cancelButton()->click();
        QVERIFY(!f.sheet.isVisible());
        // Rejected is 0, which is also the result of a dialog that was never closed, so the
        // visibility check above is what shows that it did close.
        QCOMPARE(f.sheet.result(), int(QDialog::Rejected));
        QCOMPARE(f.created, 0);
        QCOMPARE(f.env.readDataFile(kLog), kFixture);
    }

    // Return with Save disabled presses nothing else, even with Cancel focused.
    Fixture f;
    f.sheet.show();
    f.fill(u"Logo Anim"_s, u"0"_s, u"0"_s);
    f.sheet.cancelButton()->setFocus();
    QTest::keyClick(f.sheet.cancelButton(), Qt::Key_Return);
    QVERIFY(f.sheet.isVisible());
    QCOMPARE(f.created, 0);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the sheet (fixed size: first size and
// minimum are one) filled in and after a failed save, light and dark.
void TestCreateSessionSheet::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    Screenshots::inBothAppearances([&](const QString &scheme) {
        // A new Fixture for each appearance starts without a log or an old failure message, which
        // the first picture needs.
        Fixture f;
        f.sheet.show();
        f.fill(u"Hourloom_v1.5 Logo Anim"_s, u"2"_s, u"30"_s);
        chooseApp(f.sheet, u"DaVinci Resolve"_s);
        Screenshots::save(&f.sheet, u"create-session"_s, scheme);
        f.sheet.actionButton()->click(); // no log: the failure shows
        Screenshots::save(&f.sheet, u"create-session-failed"_s, scheme);
    });
}

QTEST_MAIN(TestCreateSessionSheet)
#include "tst_create_session_sheet.moc"
