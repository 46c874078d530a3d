#include "models/DashboardData.h"
#include "support/FakeClock.h"

#include <QSignalSpy>
#include <QTest>

class TestDashboardData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsUnrefreshed();
    void everyRefreshNotifies();
    void settingPeriod();
};

void TestDashboardData::startsUnrefreshed()
{
    FakeClock clock(QDateTime::fromString(QStringLiteral("2024-03-05T10:00:00Z"), Qt::ISODate));
    DashboardData data(Period::month);
    QCOMPARE(data.period(), Period::month);
    QCOMPARE(data.lastRefresh(), DashboardData::distantPast());
    QCOMPARE(DashboardData::distantPast().date(), QDate(1, 1, 1));
    data.refresh();
    QCOMPARE(data.lastRefresh().toMSecsSinceEpoch(), clock.ms());
}

void TestDashboardData::everyRefreshNotifies()
{
    FakeClock clock(1'700'000'000'000);
    DashboardData data(Period::all);
    QSignalSpy stamps(&data, &DashboardData::lastRefreshChanged);
    data.refresh();
    data.refresh(); // same millisecond: the dashboard still recomputes
    clock.advanceMs(300);
    data.refresh();
    QCOMPARE(stamps.size(), 3);
    QCOMPARE(data.lastRefresh().toMSecsSinceEpoch(), clock.ms());
}

void TestDashboardData::settingPeriod()
{
    FakeClock clock(1'700'000'000'000);
    DashboardData data(Period::week);
    QSignalSpy periods(&data, &DashboardData::periodChanged);
    QSignalSpy stamps(&data, &DashboardData::lastRefreshChanged);

    data.setPeriod(Period::week);
    QCOMPARE(periods.size(), 0);
    QCOMPARE(stamps.size(), 1);
    QCOMPARE(data.lastRefresh().toMSecsSinceEpoch(), clock.ms());

    clock.advanceMs(1000);
    data.setPeriod(Period::year);
    QCOMPARE(periods.size(), 1);
    QCOMPARE(periods.at(0).at(0).value<Period>(), Period::year);
    QCOMPARE(stamps.size(), 2);
    QCOMPARE(data.lastRefresh().toMSecsSinceEpoch(), clock.ms());
}

QTEST_GUILESS_MAIN(TestDashboardData)
#include "tst_dashboard_data.moc"
