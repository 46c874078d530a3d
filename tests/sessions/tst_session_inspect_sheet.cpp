/*
 * Checks the sheet that lists the recorded spans of one session, and the functions that word its
 * dates, times and totals. The text functions are tested directly with spans made by at(), without
 * a log. The sheet tests write a log first and then open the sheet, because it reads the log when
 * it is built and keeps what it found. Expected texts are in US English and New York time, so the
 * default locale is set before the first test runs.
 */
#include "sessions/SessionInspectSheet.h"
#include "sessions/SessionSheetTexts.h"
#include "support-ui/Screenshots.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using SessionSpans::Span;

namespace {
const QString kLog = u"sessions.json"_s;
// Used in two ways: passed straight to the text functions, and made the default locale for code
// that is given none.
const QLocale kUS(QLocale::English, QLocale::UnitedStates);

// Starts in New York: 1709992800 is Mar 9, 2024 9:00 AM; 1709906400 is Mar 8 9:00 AM.
const QByteArray kLogFixture = R"({"sessions": [
  {"project": "Reel", "date": "2024-03-09", "app": "DaVinci Resolve", "duration": 5400, "started": 1709992800},
  {"project": "Reel", "date": "2024-03-09", "app": "Manual", "duration": 90, "started": 1710005400, "manual": true},
  {"project": "Reel", "date": "2024-03-09", "duration": 0, "started": "2024-03-09T18:00:00Z"},
  {"project": "Promo", "date": "2024-03-09", "app": "Blender", "duration": 600, "started": 1709992800},
  {"project": "Reel", "date": "2024-03-09", "app": "Final Cut Pro", "duration": 300, "major": true, "segments": []}
]})";

// Builds a span whose start is in UTC, so the text functions have to convert it to local time
// themselves. Without a start, the field stays at its default, as for a log row with no "started".
Span at(std::optional<qint64> started, qint64 duration)
{
    Span span;
    if (started)
        span.started = QDateTime::fromSecsSinceEpoch(*started, Qt::UTC);
    span.duration = duration;
    return span;
}
} // namespace

// Lets Span serve as a test data column, since addColumn and QFETCH identify types through Qt's
// metatype system.
Q_DECLARE_METATYPE(SessionSpans::Span)

class TestSessionInspectSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before all the other tests, so every sheet below is built under the
    // US locale.
    void initTestCase() { QLocale::setDefault(kUS); }
    void dates_data();
    void dates();
    void times_data();
    void times();
    void counts();
    void listsTheSessionsSpans();
    void longSessionIsOneView();
    void missingOrBrokenLog_data();
    void missingOrBrokenLog();
    void screenshots();
};

void TestSessionInspectSheet::dates_data()
{
    QTest::addColumn<QList<Span>>("spans");
    QTest::addColumn<QString>("text");
    QTest::newRow("one day") << QList<Span>{at(1709992800, 60), at(1710005400, 60)} << "Mar 9, 2024";
    QTest::newRow("two days") << QList<Span>{at(1709906400, 60), at(1709992800, 60)} << "Mar 8, 2024 \u2013 Mar 9, 2024";
    // 1710036000 is 9:00 PM on Mar 9 in New York but already 2:00 AM on Mar 10 in UTC. Taking the
    // date without converting would show the wrong day.
    QTest::newRow("late evening is still the local day") << QList<Span>{at(1710036000, 60)} << "Mar 9, 2024";
    // With no start there is no date to show, so the line falls back to the number of spans.
    QTest::newRow("no starts") << QList<Span>{at(std::nullopt, 60)} << "1 span";
    QTest::newRow("nothing") << QList<Span>{} << "0 spans";
}

void TestSessionInspectSheet::dates()
{
    QFETCH(QList<Span>, spans);
    QFETCH(QString, text);
    QCOMPARE(SessionSheetTexts::inspectDates(spans, kUS), text);
}

void TestSessionInspectSheet::times_data()
{
    QTest::addColumn<Span>("span");
    QTest::addColumn<QString>("text");
    // A duration alone gives no times: without a start there is nothing to count the end from.
    QTest::newRow("no start") << at(std::nullopt, 90) << "";
    QTest::newRow("no duration") << at(1709992800, 0) << "9:00\u202FAM";
    // The end is 9:01:30, and the seconds are dropped rather than rounded up to 9:02.
    QTest::newRow("start and end") << at(1709992800, 90) << "9:00\u202FAM \u2013 9:01\u202FAM";
}

void TestSessionInspectSheet::times()
{
    QFETCH(Span, span);
    QFETCH(QString, text);
    // Locales differ on the blank before AM; compare with plain spaces.
    QString shown = SessionSheetTexts::spanTimes(span, kUS);
    shown.replace(QChar(0x202F), QLatin1Char(' '));
    text.replace(QChar(0x202F), QLatin1Char(' '));
    QCOMPARE(shown, text);
}

void TestSessionInspectSheet::counts()
{
    QCOMPARE(SessionSheetTexts::spanCount(0), u"0 spans"_s);
    QCOMPARE(SessionSheetTexts::spanCount(1), u"1 span"_s);
    QCOMPARE(SessionSheetTexts::spanCount(3), u"3 spans"_s);
    // 5790 s is 96.5 minutes. The half minute is dropped, which leaves 1h 36m.
    QCOMPARE(SessionSheetTexts::inspectTotal(5790), u"Total 1h 36m"_s);
}

void TestSessionInspectSheet::listsTheSessionsSpans()
{
    TestEnvironment env;
    env.writeDataFile(kLog, kLogFixture);
    SessionInspectSheet sheet({u"Reel"_s});
    QCOMPARE(sheet.size(), SessionInspectSheet::kSize);
    QCOMPARE(sheet.title(), u"Reel"_s);
    QCOMPARE(sheet.subtitle(), u"Mar 9, 2024"_s);
    // The Promo row is left out. The Reel row with no length still counts as a span, and so does
    // the one flagged "major" whose segment list is empty.
    QCOMPARE(sheet.countText(), u"4 spans"_s);
    // 5400 + 90 + 0 + 300 = 5790 s. The sum is taken in seconds before it is cut to minutes.
    QCOMPARE(sheet.totalText(), u"Total 1h 36m"_s);
    const QList<QStringList> lines = sheet.lineTexts();
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0).first(), u"Final Cut Pro"_s); // no start: first
    QCOMPARE(lines.at(1).first(), u"DaVinci Resolve"_s);
    QCOMPARE(lines.at(1).last(), u"1h 30m"_s);
    // Spans follow their start times: 9:00 AM, then 12:30 PM for Manual, then 1:00 PM for the row
    // whose start is written as an ISO text. Numeric and text starts therefore sort together.
    QCOMPARE(lines.at(2).first(), u"Manual"_s);
    // 90 s shows as one full minute.
    QCOMPARE(lines.at(2).last(), u"0h 01m"_s);
    // Stands in for the row that has no "app" key.
    QCOMPARE(lines.at(3).first(), u"Unknown app"_s);

    // The log is read once: a change later shows only in a new sheet.
    env.writeDataFile(kLog, R"({"sessions": []})");
    QCOMPARE(sheet.spans().size(), 4);
    sheet.show();
    QTest::keyClick(&sheet, Qt::Key_Return);
    QVERIFY(!sheet.isVisible());
}

// Years on one document give one session tens of thousands of rows: they are drawn
// by one view, so opening the sheet stays quick.
void TestSessionInspectSheet::longSessionIsOneView()
{
    TestEnvironment env;
    QJsonArray rows;
    // Starts rise by an hour per row, so the sheet's order matches the order built here and row 0
    // is the 9:00 AM one. The last start is 1709992800 + 19999 * 3600 = 1781989200, which still
    // fits a 32-bit int.
    for (int i = 0; i < 20000; ++i)
        rows.append(QJsonObject{{"project", "Reel"}, {"app", i % 2 ? "Blender" : "DaVinci Resolve"},
                                {"duration", 600}, {"started", 1709992800 + i * 3600}});
    env.writeDataFile(kLog, QJsonDocument(QJsonObject{{"sessions", rows}}).toJson());
    SessionInspectSheet sheet({u"Reel"_s});
    sheet.show();
    // The view lays out its items once it is on screen, and the rectangles checked below depend on
    // that.
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QCOMPARE(sheet.countText(), u"20000 spans"_s);
    QCOMPARE(sheet.list()->model()->rowCount(), 20000);
    // One widget per row would give 20000 or more, so a bound of 100 rules that out and still
    // leaves room for the sheet's own parts.
    QVERIFY(sheet.findChildren<QWidget *>().size() < 100);
    const QModelIndex first = sheet.list()->model()->index(0, 0);
    const QString described = first.data(Qt::AccessibleTextRole).toString();
    // Only the two ends are compared, because the blank before AM in the middle depends on the
    // locale data.
    QVERIFY2(described.startsWith(u"DaVinci Resolve, 9:00"_s) && described.endsWith(u", 0h 10m"_s),
             qPrintable(described));
    QVERIFY(sheet.list()->visualRect(first).height() > 30);
    sheet.list()->scrollToBottom();
    QVERIFY(sheet.list()->visualRect(sheet.list()->model()->index(19999, 0)).isValid());
}

void TestSessionInspectSheet::missingOrBrokenLog_data()
{
    QTest::addColumn<QByteArray>("log");
    // An empty value means that no log file is written at all, not that an empty one is.
    QTest::newRow("missing") << QByteArray();
    // Durations are whole seconds; 12.5 gives no span instead of a rounded one.
    QTest::newRow("fractional duration") << QByteArray(R"({"sessions": [{"project": "Reel", "duration": 12.5}]})");
    QTest::newRow("not JSON") << QByteArray("{\"sessions\": [");
}

void TestSessionInspectSheet::missingOrBrokenLog()
{
    QFETCH(QByteArray, log);
    TestEnvironment env;
    if (!log.isEmpty())
        env.writeDataFile(kLog, log);
    SessionInspectSheet sheet({u"Reel"_s});
    // All three cases must look the same to the user: no lines, zero counts and a hint, with no
    // error and no partly filled list.
    QVERIFY(sheet.lineTexts().isEmpty());
    QCOMPARE(sheet.subtitle(), u"0 spans"_s);
    QCOMPARE(sheet.countText(), u"0 spans"_s);
    QCOMPARE(sheet.totalText(), u"Total 0h 00m"_s);
    bool explained = false;
    for (const QWidget *w : sheet.findChildren<QWidget *>())
        explained = explained || w->accessibleName() == u"No detail available for this session."_s;
    QVERIFY(explained);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the sheet (fixed size) for a bundle
// session and for one without detail, light and dark.
void TestSessionInspectSheet::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    // The fourth segment starts 86400 s after the first, so the starts fall on two days, and the
    // last segment has nothing but a duration. Together they bring out the date range and the
    // fallback texts.
    env.writeDataFile(kLog, R"({"sessions": [
      {"project": "Client day", "date": "2024-03-09", "app": "Premiere Pro", "duration": 9000, "major": true,
       "started": 1709992800, "segments": [
        {"app": "Adobe Premiere Pro", "project": "Brand film", "duration": 3600, "started": 1709992800},
        {"app": "Adobe After Effects", "project": "Brand film titles", "duration": 1800, "started": 1709996400},
        {"app": "Lightroom Classic", "project": "Spring shoot", "duration": 1500, "started": 1709998200},
        {"app": "DaVinci Resolve", "project": "Client day", "duration": 2100, "started": 1710079200},
        {"duration": 45}]}]})");
    Screenshots::inBothAppearances([&](const QString &scheme) {
        SessionInspectSheet sheet({u"Client day"_s});
        sheet.show();
        Screenshots::save(&sheet, u"session-inspect"_s, scheme);
        SessionInspectSheet empty({u"Nothing here"_s});
        empty.show();
        Screenshots::save(&empty, u"session-inspect-empty"_s, scheme);
    });
}

QTEST_MAIN(TestSessionInspectSheet)
#include "tst_session_inspect_sheet.moc"
