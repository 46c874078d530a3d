/*
 * Checks the wording and sizing rules of the dashboard as plain functions, with no view or model
 * involved. Qt Test runs a test slot once per row of its matching _data slot, whose column names
 * and types QFETCH must repeat exactly. Many rows sit right beside a limit, so moving a threshold
 * or changing a rounding breaks a named row. figureSubtitles has no table and compares directly.
 */
#include "dashboard/DashboardTexts.h"

#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

class TestDashboardTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void greeting_data();
    void greeting();
    void percentOfTotal_data();
    void percentOfTotal();
    void figureSubtitles();
    void invoiceTitle_data();
    void invoiceTitle();
    void rowWidth_data();
    void rowWidth();
    void stripProjectName_data();
    void stripProjectName();
    void barWidth_data();
    void barWidth();
};

// Morning runs from hour 5 through 11, afternoon from 12 through 16, and the rest is evening, so 4
// is still evening. Minutes appear in the row names alone; the code under test gets the hour.
void TestDashboardTexts::greeting_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("04:59") << 4 << "Ana" << "Good evening, Ana.";
    QTest::newRow("05:00") << 5 << "Ana" << "Good morning, Ana.";
    QTest::newRow("11:59") << 11 << "Ana" << "Good morning, Ana.";
    QTest::newRow("12:00") << 12 << "Ana" << "Good afternoon, Ana.";
    QTest::newRow("16:59") << 16 << "Ana" << "Good afternoon, Ana.";
    QTest::newRow("17:00") << 17 << "Ana" << "Good evening, Ana.";
    QTest::newRow("first word, padded") << 9 << "  Ana Maria  " << "Good morning, Ana.";
    QTest::newRow("empty") << 9 << "" << "Good morning, friend.";
    QTest::newRow("only spaces and tabs") << 9 << " \t  " << "Good morning, friend.";
    // A tab is no word boundary here, though a name made of nothing but spaces and tabs still
    // counts as empty.
    QTest::newRow("tab does not split") << 9 << "Ana\tMaria" << "Good morning, Ana\tMaria.";
    QTest::newRow("line break is kept") << 9 << "\nAna" << "Good morning, \nAna.";
}

void TestDashboardTexts::greeting()
{
    QFETCH(int, hour);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(Greeting::pick(hour, name), expected);
}

void TestDashboardTexts::percentOfTotal_data()
{
    QTest::addColumn<qint64>("part");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 of 3") << qint64(1) << qint64(3) << "33% of total";
    // 2 × 100 / 3 is 66.67, and the fraction is dropped, not rounded.
    QTest::newRow("2 of 3") << qint64(2) << qint64(3) << "66% of total";
    QTest::newRow("x of 0") << qint64(5) << qint64(0) << "0% of total";
    QTest::newRow("all") << qint64(7) << qint64(7) << "100% of total";
    // Multiplying this part by 100 leaves the range of qint64, and the expected result is 0%.
    QTest::newRow("huge part") << std::numeric_limits<qint64>::max() << qint64(1) << "0% of total";
}

void TestDashboardTexts::percentOfTotal()
{
    QFETCH(qint64, part);
    QFETCH(qint64, total);
    QFETCH(QString, expected);
    QCOMPARE(DashboardTexts::percentOfTotal(part, total), expected);
}

void TestDashboardTexts::figureSubtitles()
{
    // Seconds below a full minute still count as tracked time, although hours and minutes would
    // read 0h 00m.
    QCOMPARE(DashboardTexts::timeTrackedSubtitle(59), QStringLiteral("this period"));
    QCOMPARE(DashboardTexts::timeTrackedSubtitle(0), QStringLiteral("no sessions yet"));
    // No subtitle at all, which differs from an empty one.
    QCOMPARE(DashboardTexts::sessionsSubtitle(0), std::nullopt);
    QCOMPARE(DashboardTexts::sessionsSubtitle(1), QStringLiteral("1 session"));
    QCOMPARE(DashboardTexts::sessionsSubtitle(2), QStringLiteral("2 sessions"));
    QCOMPARE(DashboardTexts::unassignedTitle(1), QStringLiteral("1 unassigned session"));
    QCOMPARE(DashboardTexts::unassignedTitle(12), QStringLiteral("12 unassigned sessions"));
    QCOMPARE(DashboardTexts::moreOutstanding(2), QStringLiteral("+ 2 more outstanding"));
}

void TestDashboardTexts::invoiceTitle_data()
{
    QTest::addColumn<std::optional<QString>>("client");
    QTest::addColumn<std::optional<QString>>("id");
    QTest::addColumn<std::optional<double>>("total");
    QTest::addColumn<QString>("expected");
    const std::optional<QString> acme = QStringLiteral("Acme");
    const std::optional<QString> none;
    // Halves round away from zero: 1234.5 becomes 1235 and -2.5 becomes -3, with the minus after
    // the dollar sign.
    QTest::newRow("half up") << acme << none << std::optional<double>(1234.5) << u"Acme · $1235 unpaid"_s;
    QTest::newRow("below half") << acme << none << std::optional<double>(1234.49) << u"Acme · $1234 unpaid"_s;
    QTest::newRow("negative half away") << acme << none << std::optional<double>(-2.5) << u"Acme · $-3 unpaid"_s;
    QTest::newRow("no grouping") << acme << none << std::optional<double>(1234567.0) << u"Acme · $1234567 unpaid"_s;
    QTest::newRow("no total") << acme << none << std::optional<double>() << u"Acme · unpaid"_s;
    // A total that is missing, not finite or this large is left out instead of being printed.
    QTest::newRow("too large") << acme << none << std::optional<double>(1e300) << u"Acme · unpaid"_s;
    QTest::newRow("not a number") << acme << none << std::optional<double>(std::nan("")) << u"Acme · unpaid"_s;
    QTest::newRow("infinite") << acme << none << std::optional<double>(-INFINITY) << u"Acme · unpaid"_s;
    // An empty client name is treated like a missing one, so the id takes its place; with neither,
    // the word Invoice stands in.
    QTest::newRow("empty client: id") << std::optional<QString>(u""_s) << std::optional<QString>(u"INV-7"_s)
                                      << std::optional<double>() << u"INV-7 · unpaid"_s;
    QTest::newRow("neither") << none << none << std::optional<double>(10.0) << u"Invoice · $10 unpaid"_s;
}

void TestDashboardTexts::invoiceTitle()
{
    QFETCH(std::optional<QString>, client);
    QFETCH(std::optional<QString>, id);
    QFETCH(std::optional<double>, total);
    QFETCH(QString, expected);
    InvoiceRecord invoice;
    invoice.client_name = client;
    invoice.id = id;
    invoice.total = total;
    QCOMPARE(DashboardTexts::invoiceTitle(invoice), expected);
}

void TestDashboardTexts::rowWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");
    // 900 itself already counts as wide; mainRowFollowsItsWidth checks the same limit on the real
    // widget.
    QTest::newRow("900") << 900 << true;
    QTest::newRow("899") << 899 << false;
    QTest::newRow("0") << 0 << false;
}

void TestDashboardTexts::rowWidth()
{
    QFETCH(int, width);
    QFETCH(bool, wide);
    QCOMPARE(DashboardTexts::mainRowWide(width), wide);
}

void TestDashboardTexts::stripProjectName_data()
{
    QTest::addColumn<std::optional<QString>>("project");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << std::optional<QString>() << u"Detecting project…"_s;
    QTest::newRow("empty") << std::optional<QString>(u""_s) << u"Detecting project…"_s;
    // The match is case-sensitive: Unknown means not yet detected, while unknown is taken as a
    // project's own name.
    QTest::newRow("Unknown") << std::optional<QString>(u"Unknown"_s) << u"Detecting project…"_s;
    QTest::newRow("unknown is a name") << std::optional<QString>(u"unknown"_s) << u"unknown"_s;
    QTest::newRow("name") << std::optional<QString>(u"Poster"_s) << u"Poster"_s;
}

void TestDashboardTexts::stripProjectName()
{
    QFETCH(std::optional<QString>, project);
    QFETCH(QString, expected);
    QCOMPARE(DashboardTexts::stripProjectName(project), expected);
}

void TestDashboardTexts::barWidth_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("largest");
    QTest::addColumn<int>("expected");
    QTest::newRow("largest fills") << qint64(3600) << qint64(3600) << 200;
    // 900 / 3600 of the 200 available is 50.
    QTest::newRow("quarter") << qint64(900) << qint64(3600) << 50;
    // The last argument is the least width, so a row without time still shows a bar of 3, also
    // when the largest value is 0 and no ratio exists.
    QTest::newRow("zero: stub") << qint64(0) << qint64(3600) << 3;
    QTest::newRow("all zero") << qint64(0) << qint64(0) << 3;
}

void TestDashboardTexts::barWidth()
{
    QFETCH(qint64, seconds);
    QFETCH(qint64, largest);
    QFETCH(int, expected);
    QCOMPARE(DashboardTexts::barWidth(seconds, largest, 200, 3), expected);
}

// Creates a QCoreApplication, so the tests need no display, but no widget may be built here.
QTEST_GUILESS_MAIN(TestDashboardTexts)
#include "tst_dashboard_texts.moc"
