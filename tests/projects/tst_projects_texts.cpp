/*
 * Checks the exact wording of the board's cards and chips, down to dashes, plurals and rounding.
 * The rate, estimate, count and tooltip tests call ProjectsTexts directly, the first two from data
 * tables. The card and chip tests fill an Inputs struct, build the widget, then alter the same
 * struct and hand it back through setInputs. Menus come from buildMenu for the inputs of the
 * moment, so a test must build a new one after each change.
 */
#include "projects/ProjectAssignmentCard.h"
#include "projects/ProjectSessionChip.h"
#include "projects/ProjectsTexts.h"
#include "projects/TextButton.h"

#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

// The board's card and chip texts, and the menus they offer.
class TestProjectsTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data, and runs it once for each
    // row.
    void rate_data();
    void rate();
    void estimate_data();
    void estimate();
    void countsAndTips();
    void cardMenuAndFooter();
    void chipMenus();
    void dragPreviewBadge();
};

void TestProjectsTexts::rate_data()
{
    QTest::addColumn<std::optional<double>>("price");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // 255 dollars over 3 hours gives 85 an hour.
    QTest::newRow("85") << std::optional(85.0 * 3) << qint64(3 * 3600) << u"$85/hr effective"_s;
    // No time means nothing to divide by, so a dash stands for the figure.
    QTest::newRow("no time") << std::optional(500.0) << qint64(0) << u"\u2014/hr"_s;
    QTest::newRow("no price") << std::optional<double>() << qint64(3600) << u"\u2014/hr"_s;
    // A price of 0 is still a price and gives a real rate, unlike the missing price above.
    QTest::newRow("price 0") << std::optional(0.0) << qint64(3600) << u"$0/hr effective"_s;
    // Rates are shown in whole dollars: 87.5 becomes 88.
    QTest::newRow("half away") << std::optional(87.5) << qint64(3600) << u"$88/hr effective"_s;
    // 1e300 for one second is about 3.6e303 an hour, still a finite double but far too long to
    // print, so the dash takes its place.
    QTest::newRow("1e300") << std::optional(1e300) << qint64(1) << u"\u2014/hr"_s;
    QTest::newRow("no grouping") << std::optional(12500.0) << qint64(3600) << u"$12500/hr effective"_s;
}

void TestProjectsTexts::rate()
{
    QFETCH(std::optional<double>, price);
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(ProjectsTexts::rateText(price, seconds), text);
}

void TestProjectsTexts::estimate_data()
{
    QTest::addColumn<std::optional<double>>("hours");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<bool>("over");
    QTest::addColumn<double>("fraction");
    // 3725 of 43200 seconds is 8.6%, shown as 9%. The 39475 seconds left are 10h 57m 55s, and the
    // odd seconds are dropped, not rounded up.
    QTest::newRow("12h") << std::optional(12.0) << qint64(3725) << u"9% of 12h estimate"_s << u"10h 57m left"_s
                         << false << 3725.0 / 43200.0;
    // 45000 seconds are 12.5 hours. The percentage runs past 100, while the fraction stops at 1.
    QTest::newRow("over") << std::optional(10.0) << qint64(45000) << u"125% of 10h estimate"_s
                          << u"2h 30m over"_s << true << 1.0;
    QTest::newRow("9.5") << std::optional(9.5) << qint64(0) << u"0% of 9.5h estimate"_s << u"9h 30m left"_s
                         << false << 0.0;
    // The label rounds 12.5 to 12h, but the sums use the full 45000 seconds. Time equal to the
    // estimate leaves 0h 00m and does not count as over.
    QTest::newRow("12.5 ties to even") << std::optional(12.5) << qint64(45000) << u"100% of 12h estimate"_s
                                       << u"0h 00m left"_s << false << 1.0;
    // 9000 less 7500 seconds is 1500, exactly 25 minutes. Worked out in fractional hours it could
    // land a hair below and be cut to 24m, hence whole seconds before minutes.
    QTest::newRow("rounded before minutes") << std::optional(2.5) << qint64(7500) << u"83% of 2.5h estimate"_s
                                            << u"0h 25m left"_s << false << 7500.0 / 9000.0;
    // The percentage would be around 1e302, so it becomes a dash; the time over and the full
    // fraction are still given.
    QTest::newRow("tiny estimate") << std::optional(1e-300) << qint64(3600) << u"\u2014% of 1e-300h estimate"_s
                                   << u"1h 00m over"_s << true << 1.0;
}

void TestProjectsTexts::estimate()
{
    QFETCH(std::optional<double>, hours);
    QFETCH(qint64, seconds);
    QFETCH(QString, progress);
    QFETCH(QString, remaining);
    QFETCH(bool, over);
    QFETCH(double, fraction);
    const auto row = ProjectsTexts::estimateRow(hours, seconds);
    QVERIFY(row);
    QCOMPARE(row->progress, progress);
    QCOMPARE(row->remaining, remaining);
    QCOMPARE(row->over, over);
    QCOMPARE(row->fraction, fraction);
    // A missing, zero or negative estimate yields no row at all, whatever time was tracked.
    for (const auto none : {std::optional<double>(), std::optional(0.0), std::optional(-2.0)})
        QVERIFY(!ProjectsTexts::estimateRow(none, 100));
    QCOMPARE(ProjectsTexts::estimateHours(10), u"10h"_s);
}

void TestProjectsTexts::countsAndTips()
{
    QCOMPARE(ProjectsTexts::countLine(1, u"session"_s), u"1 session"_s);
    // Just the count 1 takes the singular; -1 is plural.
    QCOMPARE(ProjectsTexts::countLine(-1, u"session"_s), u"-1 sessions"_s);
    QCOMPARE(ProjectsTexts::cardSecondaryLine(u"Harbor Films"_s, 3, 85.0 * 3, 3 * 3600),
             u"Harbor Films \u00B7 3 sessions \u00B7 $85/hr effective"_s);
    // An empty client name goes together with its separator, so the line does not start with a
    // dot.
    QCOMPARE(ProjectsTexts::cardSecondaryLine(u""_s, 1, {}, 0), u"1 session \u00B7 \u2014/hr"_s);
    QCOMPARE(ProjectsTexts::chipToolTip(true, 1), u"Drag to move all 1 selected session"_s);
    QCOMPARE(ProjectsTexts::chipToolTip(true, 3), u"Drag to move all 3 selected sessions"_s);
    QCOMPARE(ProjectsTexts::chipAccessibleName(u"Reel"_s, 3725), u"Reel, 1h 02m"_s);
}

void TestProjectsTexts::cardMenuAndFooter()
{
    ProjectAssignmentCard::Inputs in;
    in.project.name = u""_s;
    in.trackedSeconds = 3725;
    int inspected = 0;
    // The first callback serves the inspect link and the other three stay empty. It holds a
    // reference to the counter, which is therefore declared ahead of the card.
    ProjectAssignmentCard card(in, {[&] { ++inspected; }, {}, {}, {}});
    QCOMPARE(card.nameButton()->text(), u"Untitled project"_s);
    QCOMPARE(card.footerHint(), u"Drop sessions into this project"_s);
    // The card itself is not shown here, so isVisible would be false for any child; isVisibleTo
    // asks whether the child would appear along with the card.
    QVERIFY(!card.assignButton()->isVisibleTo(&card));
    card.inspectLink()->click();
    QCOMPARE(inspected, 1);
    std::unique_ptr<QMenu> menu(card.buildMenu());
    QStringList items;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            items.append(a->text());
    QCOMPARE(items, (QStringList{u"Inspect Project"_s, u"Edit project\u2026"_s}));

    // With one session selected, the assign button takes over from both the drop hint and the
    // inspect link; canInvoice adds the last menu item.
    in.canInvoice = true;
    in.selectedCount = 1;
    card.setInputs(in);
    menu.reset(card.buildMenu());
    QCOMPARE(menu->actions().last()->text(), u"Generate invoice"_s);
    QCOMPARE(card.footerHint(), QString());
    QCOMPARE(card.assignButton()->text(), u"Assign 1 here"_s);
    QVERIFY(!card.inspectLink()->isVisibleTo(&card));
}

void TestProjectsTexts::chipMenus()
{
    ProjectSessionChip::Inputs in;
    in.summary = {u"Reel"_s, 3725, u"2024-05-01"_s, u"Blender"_s};
    in.assignTargets = {{u"A"_s, u"Alpha"_s}, {u"B"_s, u""_s}};
    in.hasSticky = true;
    QString assigned;
    ProjectSessionChip::Actions actions;
    actions.onAssign = [&](const QString &id) { assigned = id; };
    ProjectSessionChip chip(in, actions);
    QCOMPARE(chip.accessibleName(), u"Reel, 1h 02m"_s);
    // Writes separators as "-", so the comparisons below also pin how the items are grouped.
    const auto texts = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            out.append(a->isSeparator() ? u"-"_s : a->text());
        return out;
    };
    std::unique_ptr<QMenu> menu(chip.buildMenu());
    QCOMPARE(texts(menu.get()), (QStringList{u"Inspect\u2026"_s, u"-"_s, u"Assign to project"_s, u"-"_s,
                                             u"Reset to automatic"_s, u"-"_s, u"Split session\u2026"_s,
                                             u"Merge into\u2026"_s, u"Delete session\u2026"_s}));
    // Index 2 counts the separator: Inspect, separator, then the submenu.
    QMenu *targets = menu->actions().at(2)->menu();
    QCOMPARE(texts(targets), (QStringList{u"Alpha"_s, u"Untitled project"_s}));
    targets->actions().at(1)->trigger();
    QCOMPARE(assigned, u"B"_s);

    in.showUnassign = true;
    in.hasSticky = false;
    in.assignTargets.clear();
    chip.setInputs(in);
    menu.reset(chip.buildMenu());
    QCOMPARE(texts(menu.get()), (QStringList{u"Inspect\u2026"_s, u"-"_s, u"Move to Unassigned"_s, u"-"_s,
                                             u"Split session\u2026"_s, u"Merge into\u2026"_s,
                                             u"Delete session\u2026"_s}));

    // With a bulk count the menu has a single entry, the assignment. Without targets that entry
    // has nothing to offer, and buildMenu returns null.
    in.bulkCount = 3;
    chip.setInputs(in);
    QVERIFY(!chip.buildMenu()); // no targets: no menu at all
    in.assignTargets = {{u"A"_s, u"Alpha"_s}};
    chip.setInputs(in);
    menu.reset(chip.buildMenu());
    QCOMPARE(texts(menu.get()), QStringList{u"Assign 3 sessions to project"_s});
}

void TestProjectsTexts::dragPreviewBadge()
{
    ProjectSessionChip::Inputs in;
    in.summary = {u"Reel"_s, 60, {}, {}};
    ProjectSessionChip chip(in, {});
    chip.resize(240, ProjectSessionChip::kHeight);
    QCOMPARE(chip.dragNames(), QStringList{u"Reel"_s});
    // Device independent size keeps the comparison valid on screens with a scale factor, where the
    // pixmap has more pixels than the chip's logical size.
    const QSize single = chip.dragPreview().deviceIndependentSize().toSize();
    QCOMPARE(single, chip.size());
    in.dragNames = QStringList{u"Reel"_s, u"Cut"_s, u"Mix"_s};
    chip.setInputs(in);
    QVERIFY(chip.dragPreview().deviceIndependentSize().toSize().height() > chip.height()); // room for the badge
}

QTEST_MAIN(TestProjectsTexts)
#include "tst_projects_texts.moc"
