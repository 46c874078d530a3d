/*
 * Pins the wording that ArchiveTexts gives for a session, a count, a search and a single log line,
 * and the chips that ArchiveLogDelegate lists for a log. The subtitle tests are table driven: a
 * _data function fills the rows, and its partner builds LogRow values from them, groups them under
 * "Reel" with ArchiveGroups::group and compares the finished text. Nothing here opens a window or
 * reads the disk.
 */
#include "archive/ArchiveLogDelegate.h"
#include "archive/ArchiveTexts.h"

#include <QTest>

namespace {

// An empty date leaves row.date unset, so the row is an undated one and not one dated with an
// empty string.
LogRow logRow(const QString &date, bool billed, qint64 seconds = 600)
{
    LogRow row;
    row.project = QStringLiteral("Reel");
    if (!date.isEmpty())
        row.date = date;
    row.billed = billed;
    row.duration = seconds;
    return row;
}

} // namespace

class TestArchiveTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void detailSubtitle_data();
    void detailSubtitle();
    void rowSubtitle_data();
    void rowSubtitle();
    void countAndSearchLines();
    void logLine();
};

void TestArchiveTexts::detailSubtitle_data()
{
    QTest::addColumn<int>("logs");
    QTest::addColumn<int>("billed");
    QTest::addColumn<QStringList>("bundles");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("two bundles") << 6 << 2 << QStringList{"Spring Launch", "Brand Refresh"}
                                 << "6 logs \u00B7 2 billed \u00B7 in Brand Refresh, Spring Launch";
    QTest::newRow("some billed, no bundle") << 5 << 2 << QStringList{} << "5 logs \u00B7 2 billed";
    // The billed part drops out when each log is billed, just as it does when none is: 3 of 3
    // gives "3 logs", while 2 of 5 gives "2 billed".
    QTest::newRow("all billed") << 3 << 3 << QStringList{"May"} << "3 logs \u00B7 in May";
    QTest::newRow("none billed") << 3 << 0 << QStringList{} << "3 logs";
    QTest::newRow("one log") << 1 << 0 << QStringList{} << "1 log";
}

void TestArchiveTexts::detailSubtitle()
{
    QFETCH(int, logs);
    QFETCH(int, billed);
    QFETCH(QStringList, bundles);
    QFETCH(QString, subtitle);
    QList<LogRow> rows;
    // The first "billed" rows are the billed ones: 6 logs with 2 billed gives dates 2025-03-10 to
    // 2025-03-15, with the first two billed. Days start at 10 so that the number needs no padding.
    for (int i = 0; i < logs; ++i)
        rows.append(logRow(QStringLiteral("2025-03-%1").arg(10 + i), i < billed));
    // Each bundle lists "Reel" as its one member. The first case names Spring Launch before Brand
    // Refresh, yet expects them in alphabetical order.
    NameLists lists;
    for (const QString &bundle : bundles)
        lists.insert(bundle, {QStringLiteral("Reel")});
    QCOMPARE(ArchiveTexts::detailSubtitle(ArchiveGroups::group(QStringLiteral("Reel"), rows, lists)), subtitle);
}

void TestArchiveTexts::rowSubtitle_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("one dated") << QStringList{"2025-03-14"} << "1 log \u00B7 2025-03-14";
    // The newest date sits last, after an undated row, so taking the first row's date would fail.
    // The undated row still counts towards the 3.
    QTest::newRow("newest wins") << QStringList{"2025-01-02", "", "2025-02-01"} << "3 logs \u00B7 2025-02-01";
    QTest::newRow("undated") << QStringList{"", "", ""} << "3 logs";
}

void TestArchiveTexts::rowSubtitle()
{
    QFETCH(QStringList, dates);
    QFETCH(QString, subtitle);
    QList<LogRow> rows;
    for (const QString &date : dates)
        rows.append(logRow(date, false));
    QCOMPARE(ArchiveTexts::rowSubtitle(ArchiveGroups::group(QStringLiteral("Reel"), rows)), subtitle);
}

void TestArchiveTexts::countAndSearchLines()
{
    QCOMPARE(ArchiveTexts::sessionCount(0), QStringLiteral("0 sessions"));
    QCOMPARE(ArchiveTexts::sessionCount(1), QStringLiteral("1 session"));
    QCOMPARE(ArchiveTexts::matching(QString()), QString());
    // Blanks are not trimmed: two spaces count as a search and come back between the quotes as
    // typed.
    QCOMPARE(ArchiveTexts::matching(QStringLiteral("  ")), QStringLiteral("\u00B7 matching \"  \""));
    QCOMPARE(ArchiveTexts::emptyList(QString()), QStringLiteral("No sessions on disk yet."));
    QCOMPARE(ArchiveTexts::emptyList(QStringLiteral(" ")), QStringLiteral("No sessions match that search."));
}

void TestArchiveTexts::logLine()
{
    LogRow bare;
    QCOMPARE(ArchiveTexts::logDate(bare), QStringLiteral("\u2014"));
    QCOMPARE(ArchiveTexts::logApp(bare), QStringLiteral("Unknown"));
    QCOMPARE(ArchiveTexts::logDuration(bare), QStringLiteral("0h 00m"));
    // 450000 seconds is 125 hours exactly; hours run on past 24 and do not turn into days.
    LogRow long_ = logRow(QStringLiteral("2025-03-14"), true, 450000);
    // The asterisks must come back as they are, so a name is not read as markup.
    long_.app = QStringLiteral("**Resolve**");
    QCOMPARE(ArchiveTexts::logDate(long_), QStringLiteral("2025-03-14"));
    QCOMPARE(ArchiveTexts::logApp(long_), QStringLiteral("**Resolve**"));
    QCOMPARE(ArchiveTexts::logDuration(long_), QStringLiteral("125h 00m"));
    QCOMPARE(ArchiveLogDelegate::chips(true, true), (QStringList{"billed", "manual"}));
    QCOMPARE(ArchiveLogDelegate::chips(false, false), QStringList{});
}

QTEST_MAIN(TestArchiveTexts)
#include "tst_archive_texts.moc"
