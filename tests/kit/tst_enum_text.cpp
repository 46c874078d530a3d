#include "data/AppTheme.h"
#include "data/Period.h"
#include "data/PlannedProject.h"
#include "data/YourTimeMode.h"
#include "engine/TimeResults.h"
#include "kit/AppTab.h"
#include "models/InvoicesData.h"
#include "platform/EnumText.h"

#include <QSet>
#include <QTest>

// The enum ↔ text tables: the helper's rules, and every table of the program read
// both ways over all its cases, so that a case added to an enum but not to its table
// is caught here rather than stored as an empty text.
class TestEnumText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helper_data();
    void helper();
    void everyTableRoundTrips();
};

namespace {

enum class Shade { pale, deep, unnamed };
constexpr EnumName<Shade> kShades[] = {{Shade::pale, u"pale"}, {Shade::deep, u"Deep"}};

// Every case has a text of its own that reads back as that case.
template<typename Enum, typename Cases, typename ToText, typename FromText>
void roundTrips(const char *what, const Cases &cases, ToText toText, FromText fromText)
{
    QSet<QString> texts;
    for (const Enum value : cases) {
        const QString text = toText(value);
        QVERIFY2(!text.isEmpty(), what);
        texts.insert(text);
        QVERIFY2(fromText(text) == value, qPrintable(QStringLiteral("%1: %2").arg(what, text)));
    }
    QVERIFY2(texts.size() == int(std::size(cases)), what);
    QVERIFY2(!fromText(QString()), what);
}

} // namespace

void TestEnumText::helper_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: no case
    QTest::newRow("exact") << "pale" << int(Shade::pale);
    QTest::newRow("capitalised in the table") << "Deep" << int(Shade::deep);
    QTest::newRow("other case") << "deep" << -1;
    QTest::newRow("padded") << " pale" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("unknown") << "unnamed" << -1;
}

void TestEnumText::helper()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<Shade> read = EnumText::value(kShades, text);
    QCOMPARE(read ? int(*read) : -1, value);
    if (read)
        QCOMPARE(EnumText::text(kShades, *read), text);
    QCOMPARE(EnumText::text(kShades, Shade::unnamed), QString()); // a case the table lacks
}

void TestEnumText::everyTableRoundTrips()
{
    roundTrips<AppTheme>("AppTheme", AppThemeInfo::allCases, AppThemeInfo::rawValue, AppThemeInfo::fromRawValue);
    roundTrips<YourTimeMode>("YourTimeMode", YourTimeModeInfo::allCases, YourTimeModeInfo::rawValue,
                             YourTimeModeInfo::fromRawValue);
    roundTrips<Period>("Period", PeriodInfo::allCases, PeriodInfo::rawValue, PeriodInfo::fromRawValue);
    roundTrips<AppTab>("AppTab", AppTabInfo::allCases, AppTabInfo::rawValue, AppTabInfo::fromRawValue);
    roundTrips<ProjectStatus>("ProjectStatus", ProjectStatusInfo::allCases, ProjectStatusInfo::rawValue,
                              ProjectStatusInfo::fromRawValue);
    roundTrips<TimeGrouping>("TimeGrouping", TimeGroupingInfo::allCases, TimeGroupingInfo::rawValue,
                             TimeGroupingInfo::fromRawValue);
    roundTrips<InvoicesData::Filter>("InvoicesData::Filter", InvoicesData::filters(), InvoicesData::rawValue,
                                     InvoicesData::fromRawValue);
    // What older files and settings hold keeps reading as it did.
    QCOMPARE(PeriodInfo::fromRawValue(QStringLiteral("week")), Period::week);
    QCOMPARE(ProjectStatusInfo::fromRawValue(QStringLiteral("inProgress")), ProjectStatus::inProgress);
    QCOMPARE(AppTabInfo::fromRawValue(QStringLiteral("Invoices")), AppTab::invoices);
}

QTEST_MAIN(TestEnumText)
#include "tst_enum_text.moc"
