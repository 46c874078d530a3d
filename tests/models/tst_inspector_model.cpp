/*
 * Feeds hand-built inputs to InspectorModel and compares the texts and lists it returns, with no
 * files involved. The figures come from derive(), which takes the project's inputs and a session
 * log; the activity and the app breakdown have calls of their own, dailyActivity() and
 * appShares(). The table-driven tests vary price, estimate and tracked seconds through inputs(),
 * while logRow() makes the dated rows that the activity test sums.
 */
#include "models/InspectorModel.h"

#include "data/SessionRecords.h"
#include "engine/SessionLog.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Leaves the session list and the rest of the project at their defaults, so the figures tests
// depend on these three values alone. An empty optional means the value was not set, which is a
// different case from 0.
ProjectInspectorInputs inputs(std::optional<double> price, std::optional<double> estimate, qint64 tracked)
{
    ProjectInspectorInputs in;
    in.project.id = u"P"_s;
    in.project.name = u"Brand film"_s;
    in.project.price = price;
    in.project.estimatedHours = estimate;
    in.trackedSeconds = tracked;
    return in;
}

// A date of nullopt makes a row without a day; the text is otherwise stored as given, so a test
// can pass a date in another format.
LogRow logRow(const QString &project, const std::optional<QString> &date, qint64 seconds)
{
    LogRow r;
    r.project = project;
    r.date = date;
    r.duration = seconds;
    return r;
}
} // namespace

// The inspector's figures, activity and breakdown, without widgets.
class TestInspectorModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void figures_data();
    void figures();
    void projection_data();
    void projection();
    void header();
    void activity();
    void breakdown();
};

void TestInspectorModel::figures_data()
{
    QTest::addColumn<std::optional<double>>("price");
    QTest::addColumn<std::optional<double>>("estimate");
    QTest::addColumn<qint64>("tracked");
    QTest::addColumn<QStringList>("expected"); // budget, remaining, rate, projected, rate at projected
    const std::optional<double> none;
    QTest::newRow("no estimate") << none << none << qint64(3600)
                                 << QStringList{u"Not set"_s, u"Not set"_s, u"Not set"_s, u"Not set"_s, u"Not set"_s};
    // An estimate of 0 is still shown as 0h, but there is nothing to measure against: neither the
    // remaining time nor the rate at projected is given.
    QTest::newRow("estimate 0") << none << std::optional(0.0) << qint64(3600)
                                << QStringList{u"Not set"_s, u"Not set"_s, u"Not set"_s, u"0h"_s, u"Not set"_s};
    // 40 h is 144000 s. A gap of 1 or 2 s on either side reads as reached, while the row with 4 s
    // to go already counts as time left, so the tolerance ends between 2 and 4 s.
    QTest::newRow("2 s past 40 h") << none << std::optional(40.0) << qint64(144002)
                                   << QStringList{u"Not set"_s, u"Estimate reached"_s, u"Not set"_s, u"40h"_s,
                                                  u"Not set"_s};
    QTest::newRow("1 s short of 40 h") << none << std::optional(40.0) << qint64(143999)
                                       << QStringList{u"Not set"_s, u"Estimate reached"_s, u"Not set"_s, u"40h"_s,
                                                      u"Not set"_s};
    QTest::newRow("4 s short of 40 h") << none << std::optional(40.0) << qint64(143996)
                                       << QStringList{u"Not set"_s, u"0h 00m left"_s, u"Not set"_s, u"40h"_s,
                                                      u"Not set"_s};
    // 2.5 h is 9000 s, which leaves 1500 s, exactly 25 minutes. Hours held as a double can land a
    // hair under that, and cutting off the fraction without rounding first would show 24m.
    QTest::newRow("rounded before minutes") << none << std::optional(2.5) << qint64(7500)
                                            << QStringList{u"Not set"_s, u"0h 25m left"_s, u"Not set"_s, u"2.5h"_s,
                                                           u"Not set"_s};
    // 32400 s is 9 h, 1.5 h more than the estimate of 7.5 h.
    QTest::newRow("over") << none << std::optional(7.5) << qint64(32400)
                          << QStringList{u"Not set"_s, u"1h 30m over"_s, u"Not set"_s, u"7.5h"_s, u"Not set"_s};
    // 135000 s is 37.5 h: 5000 / 37.5 = 133.33 shows as $133, and 5000 / 40 gives $125 at the full
    // estimate.
    QTest::newRow("rates") << std::optional(5000.0) << std::optional(40.0) << qint64(135000)
                           << QStringList{u"$5,000"_s, u"2h 30m left"_s, u"$133/hr"_s, u"40h"_s, u"$125/hr"_s};
    QTest::newRow("half rounds up") << std::optional(175.0) << std::optional(2.0) << qint64(7200)
                                    << QStringList{u"$175"_s, u"Estimate reached"_s, u"$88/hr"_s, u"2h"_s,
                                                   u"$88/hr"_s};
    // 173 / 2 = 86.5 must give 87. Rounding halves to the even number would give 86 here, yet 88
    // for the 87.5 above, so only this row tells the two ways apart. With nothing tracked there is
    // no effective rate.
    QTest::newRow("173 over 2 h") << std::optional(173.0) << std::optional(2.0) << qint64(0)
                                  << QStringList{u"$173"_s, u"2h 00m left"_s, u"Not set"_s, u"2h"_s, u"$87/hr"_s};
    // A price of 0 is a price that was set, so it gives $0 and $0/hr and not the text for a
    // missing value.
    QTest::newRow("price 0") << std::optional(0.0) << std::optional(1.0) << qint64(3600)
                             << QStringList{u"$0"_s, u"Estimate reached"_s, u"$0/hr"_s, u"1h"_s, u"$0/hr"_s};
    QTest::newRow("grouped budget") << std::optional(12500.0) << none << qint64(0)
                                    << QStringList{u"$12,500"_s, u"Not set"_s, u"Not set"_s, u"Not set"_s,
                                                   u"Not set"_s};
    // 1e300 / 1e-300 overflows a double to infinity, and the effective rate of 1e300 is finite but
    // far too large to show; both must read as not set. The null string leaves the budget text
    // unchecked.
    QTest::newRow("absurd") << std::optional(1e300) << std::optional(1e-300) << qint64(3600)
                            << QStringList{QString(), u"1h 00m over"_s, u"Not set"_s, u"1e-300h"_s, u"Not set"_s};
    // Remaining hours this large can't be turned into hours and minutes, so they read as not set.
    QTest::newRow("absurd estimate") << none << std::optional(1e300) << qint64(0)
                                     << QStringList{u"Not set"_s, u"Not set"_s, u"Not set"_s, QString(),
                                                    u"Not set"_s};
}

void TestInspectorModel::figures()
{
    QFETCH(std::optional<double>, price);
    QFETCH(std::optional<double>, estimate);
    QFETCH(qint64, tracked);
    QFETCH(QStringList, expected);
    const InspectorFigures f = InspectorModel::derive(inputs(price, estimate, tracked), *SessionLog::fromRows({}));
    const QStringList shown{f.budget, f.remaining, f.effectiveRate, f.projectedHours, f.rateAtProjected};
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Only a null QString skips the comparison; an empty string that isn't null would still be
        // compared.
        if (!expected[i].isNull())
            QCOMPARE(shown[i], expected[i]);
    }
}

void TestInspectorModel::projection_data()
{
    QTest::addColumn<std::optional<double>>("estimate");
    QTest::addColumn<qint64>("tracked");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("over");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // 36000 s is 10 h, and 10 / 40 = 0.25.
    QTest::newRow("quarter") << std::optional(40.0) << qint64(36000) << 0.25 << false << u"10h 00m tracked"_s
                             << u"of 40h projected"_s;
    // 9 / 7.5 would be 1.2, but the fraction stops at 1.0. The excess shows only in the over flag
    // and in the right-hand text.
    QTest::newRow("over") << std::optional(7.5) << qint64(32400) << 1.0 << true << u"9h 00m tracked"_s
                          << u"1h 30m over 7.5h"_s;
}

void TestInspectorModel::projection()
{
    QFETCH(std::optional<double>, estimate);
    QFETCH(qint64, tracked);
    QFETCH(double, fraction);
    QFETCH(bool, over);
    QFETCH(QString, left);
    QFETCH(QString, right);
    const InspectorFigures f = InspectorModel::derive(inputs({}, estimate, tracked), *SessionLog::fromRows({}));
    QVERIFY(f.projection);
    QCOMPARE(f.projection->fraction, fraction);
    QCOMPARE(f.projection->over, over);
    QCOMPARE(f.projection->tracked, left);
    QCOMPARE(f.projection->projected, right);

    // Without an estimate above 0 there is nothing to divide by, so the whole projection is
    // absent, not a fraction of 0.
    QVERIFY(!InspectorModel::derive(inputs({}, 0.0, tracked), *SessionLog::fromRows({})).projection);
    QVERIFY(!InspectorModel::derive(inputs({}, {}, tracked), *SessionLog::fromRows({})).projection);
}

void TestInspectorModel::header()
{
    ProjectInspectorInputs in = inputs({}, {}, 0);
    in.project.name.clear();
    // A null client name counts as no client, just as the cleared project name falls back to a
    // placeholder title.
    in.project.clientName = QString();
    const auto log = SessionLog::fromRows({});
    InspectorFigures f = InspectorModel::derive(in, *log);
    QCOMPARE(f.title, u"Untitled project"_s);
    QVERIFY(!f.client);
    QCOMPARE(f.sessionCount, u"\u00B7 0 sessions"_s);
    QVERIFY(!f.invoiced);
    // The log stays empty here, so the count of 1 can only come from the inputs' own session list.
    // It also checks the singular form.
    in.sessions = {{u"Reel"_s, 10, u"2024-03-04"_s, u"Blender"_s}};
    in.project.clientName = u"Harbor Films"_s;
    in.project.invoicedAt = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
    f = InspectorModel::derive(in, *log);
    QCOMPARE(f.client, u"Harbor Films"_s);
    QCOMPARE(f.sessionCount, u"\u00B7 1 session"_s);
    QVERIFY(f.invoiced);
}

void TestInspectorModel::activity()
{
    // The two rows of March 5 add up to 600 + 300 = 900. The undated row and the project that
    // isn't among the sessions are left out, but a row of 0 seconds still gives its day an entry.
    const auto log = SessionLog::fromRows({logRow(u"Reel"_s, u"2024-03-05"_s, 600),
                                           logRow(u"Reel"_s, u"2024/03/04"_s, 60),
                                           logRow(u"Other work"_s, u"2024-03-01"_s, 900),
                                           logRow(u"Reel"_s, u"2024-03-05"_s, 300),
                                           logRow(u"Reel"_s, std::nullopt, 5000),
                                           logRow(u"Cut"_s, u"2024-03-02"_s, 0)});
    // Only the names matter here: they pick the log rows to sum. The totals of 0 show that the
    // seconds come from the log.
    const QList<SessionSummary> sessions{{u"Reel"_s, 0, {}, {}}, {u"Cut"_s, 0, {}, {}}};
    const QList<InspectorDay> days = InspectorModel::dailyActivity(*log, sessions, QLocale(u"en_US"_s));
    // Days are ordered by their date text, and '-' sorts before '/', so 2024/03/04 comes after
    // 2024-03-05. A date in that form gets no short label and is shown as it stands.
    const QList<InspectorDay> expected{{u"2024-03-02"_s, u"Mar 2"_s, 0},
                                       {u"2024-03-05"_s, u"Mar 5"_s, 900},
                                       {u"2024/03/04"_s, u"2024/03/04"_s, 60}};
    QCOMPARE(days, expected);
    // A log that cannot be read gives no days.
    QVERIFY(InspectorModel::dailyActivity(*SessionLog::fromBytes("{oops"), sessions, QLocale()).isEmpty());
}

void TestInspectorModel::breakdown()
{
    // B and C have no app name, one missing and one empty, so their 50 + 30 go to Other. The
    // sessions add up to 300 of 400 tracked seconds, and the missing 100 join them: 180, which
    // puts Other first, as the largest share leads.
    const QList<SessionSummary> sessions{{u"A"_s, 100, {}, u"Blender"_s},
                                         {u"B"_s, 50, {}, std::nullopt},
                                         {u"C"_s, 30, {}, u""_s},
                                         {u"D"_s, 120, {}, u"Resolve"_s}};
    QList<InspectorAppShare> shares = InspectorModel::appShares(sessions, 400);
    const QList<InspectorAppShare> expected{{u"Other"_s, 180}, {u"Resolve"_s, 120}, {u"Blender"_s, 100}};
    QCOMPARE(shares, expected);
    // More in the sessions than tracked: nothing is added; nothing tracked: no shares.
    QCOMPARE(InspectorModel::appShares(sessions, 10).size(), 3);
    // 10 - 300 is negative and must not be taken off Other, which keeps its 80; Resolve then leads
    // with 120.
    QCOMPARE(InspectorModel::appShares(sessions, 10).first().seconds, 120);
    QVERIFY(InspectorModel::appShares(sessions, 0).isEmpty());
}

QTEST_GUILESS_MAIN(TestInspectorModel)
#include "tst_inspector_model.moc"
