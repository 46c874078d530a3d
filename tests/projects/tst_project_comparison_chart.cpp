#include "engine/AppBadge.h"
#include "projects/BoardAppColor.h"
#include "projects/ComparisonLegendStrip.h"
#include "projects/ProjectComparisonChart.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

using namespace Qt::StringLiterals;

// The painted chart under the pointer: its tooltip, its name buttons and its legend.
class TestProjectComparisonChart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noRowsShowsOnlyTheNote();
    void hoverShowsTheSegmentAndFollowsTheNeighbour();
    void namesSelectAndAreNamedForAssistiveTools();
    void appColorRule();
    void legendScrollsSideways();

private:
    std::unique_ptr<ProjectComparisonChart> shown(const QList<ComparisonRow> &rows, int width = 400);
    QStringList m_selected;
};

std::unique_ptr<ProjectComparisonChart> TestProjectComparisonChart::shown(const QList<ComparisonRow> &rows, int width)
{
    m_selected.clear();
    auto chart = std::make_unique<ProjectComparisonChart>(boardAppColor,
                                                          [this](const QString &id) { m_selected.append(id); });
    chart->setRows(rows);
    chart->resize(width, chart->sizeHint().height());
    chart->show();
    QCoreApplication::processEvents();
    return chart;
}

void TestProjectComparisonChart::noRowsShowsOnlyTheNote()
{
    auto chart = shown({});
    QVERIFY(chart->nameButtons().isEmpty());
    QVERIFY(!chart->legendArea()->isVisible());
    QCOMPARE(ProjectComparisonChart::emptyText(), u"No tracked time in any project yet."_s);
}

void TestProjectComparisonChart::hoverShowsTheSegmentAndFollowsTheNeighbour()
{
    auto chart = shown({{u"a"_s, u"Brand film"_s, 7200, {{u"Blender"_s, 3600}, {u"Resolve"_s, 3600}}},
                        {u"b"_s, u"Podcast"_s, 3600, {{u"Blender"_s, 3600}}}});
    const ChartRowLayout &second = chart->model().layout()[1];
    const int y = int(second.barTop) + 6;
    QTest::mouseMove(chart.get(), QPoint(100, y));
    QCOMPARE(chart->tooltipText(), u"Blender \u00B7 1h 00m"_s);
    QCOMPARE(chart->tooltipRect().topLeft(), QPointF(0, second.barTop - 26));
    // It reaches over the row's own name line and into the block above.
    QVERIFY(chart->tooltipRect().top() < second.top);
    QCOMPARE(chart->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).last(), chart->tooltipOverlay());

    const int firstY = int(chart->model().layout()[0].barTop) + 6;
    QTest::mouseMove(chart.get(), QPoint(50, firstY));
    QTest::mouseMove(chart.get(), QPoint(390, firstY));
    QCOMPARE(chart->tooltipText(), u"Resolve \u00B7 1h 00m"_s);
    QCOMPARE(chart->tooltipRect().left(), 200.0);

    QTest::mouseMove(chart.get(), QPoint(100, int(chart->model().scaleLineTop()) + 2));
    QVERIFY(chart->tooltipText().isEmpty());
}

void TestProjectComparisonChart::namesSelectAndAreNamedForAssistiveTools()
{
    auto chart = shown({{u"x"_s, QString(), 3725, {{u"Other"_s, 3725}}},
                        {u"y"_s, u"A very long project name that cannot fit in a narrow chart at all"_s, 60, {}}},
                       220);
    QCOMPARE(chart->nameButtons().size(), 2);
    TextButton *untitled = chart->nameButtons().first();
    QCOMPARE(untitled->text(), u"Untitled project"_s);
    QCOMPARE(untitled->accessibleName(), u"Untitled project, 1h 02m"_s);
    QTest::mouseClick(untitled, Qt::LeftButton);
    QCOMPARE(m_selected, QStringList{u"x"_s});
    QVERIFY(chart->nameButtons().last()->geometry().right() < 220);

    const QList<QWidget *> entries = chart->legendArea()->widget()->findChildren<QWidget *>();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->accessibleName(), u"Other"_s);
    // New rows reuse the buttons and a click names the current row; the keyboard on a
    // name that went is on the one left.
    chart->nameButtons().last()->setFocus();
    chart->setRows({{u"z"_s, u"Reel"_s, 60, {{u"Blender"_s, 60}}}});
    QCOMPARE(chart->nameButtons().size(), 1);
    QCOMPARE(chart->focusWidget(), chart->nameButtons().first());
    const QList<QWidget *> shownEntries = chart->legendArea()->widget()->findChildren<QWidget *>();
    QCOMPARE(shownEntries.size(), 1);
    QVERIFY(shownEntries.first()->isVisible()); // built while the chart is on screen
    QTest::mouseClick(chart->nameButtons().first(), Qt::LeftButton);
    QCOMPARE(m_selected.last(), u"z"_s);

    // The name Tab reaches going with its row leaves another in Tab's reach.
    chart->setRows({{u"z"_s, u"Reel"_s, 60, {}}, {u"w"_s, u"Promo"_s, 30, {}}});
    chart->nameButtons().last()->setFocus();
    chart->nameButtons().last()->clearFocus();
    chart->setRows({{u"z"_s, u"Reel"_s, 60, {}}});
    QVERIFY(chart->nameButtons().first()->focusPolicy() & Qt::TabFocus);
}

namespace {
void turnWheel(QWidget *target, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent event(QPointF(10, 5), target->mapToGlobal(QPointF(10, 5)), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}
} // namespace

// Fourteen applications do not fit a board's width: the line scrolls by wheel, Shift
// and wheel, and keys, and fades at the edge where more names wait.
void TestProjectComparisonChart::legendScrollsSideways()
{
    QList<ComparisonSegment> segments;
    for (const char *app : {"Adobe Premiere Pro", "Final Cut Pro", "DaVinci Resolve", "Blender", "Cinema 4D",
                            "Adobe After Effects", "Adobe Photoshop", "Adobe Lightroom Classic", "Logic Pro",
                            "Ableton Live", "Figma", "Affinity Designer", "Houdini", "Nuke"})
        segments.append({QString::fromLatin1(app), 600});
    auto chart = shown({{u"a"_s, u"Brand film"_s, 8400, segments}}, 400);
    ComparisonLegendStrip *legend = chart->legendArea();
    QCOMPARE(legend->apps().size(), 14);
    QScrollBar *bar = legend->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QVERIFY(!legend->moreBefore() && legend->moreAfter());
    QCOMPARE(legend->focusPolicy(), Qt::StrongFocus);

    // Turns reach the strip through its page, as the pointer's do.
    turnWheel(legend->viewport(), QPoint(0, -120));
    const int afterWheel = bar->value();
    QVERIFY(afterWheel > 0);
    QVERIFY(legend->moreBefore() && legend->moreAfter());
    turnWheel(legend->viewport(), QPoint(-120, 0), Qt::ShiftModifier);
    QVERIFY(bar->value() > afterWheel);

    QTest::keyClick(legend, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(legend->moreBefore() && !legend->moreAfter());
    QTest::keyClick(legend, Qt::Key_Left);
    QVERIFY(bar->value() < bar->maximum());
    QTest::keyClick(legend, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);

    // Few names fit: nothing to scroll, no stop for Tab, and the wheel goes on by.
    chart->setRows({{u"b"_s, u"Reel"_s, 60, {{u"Blender"_s, 60}}}});
    QCoreApplication::processEvents();
    QCOMPARE(bar->maximum(), 0);
    QVERIFY(!legend->moreBefore() && !legend->moreAfter());
    QCOMPARE(legend->focusPolicy(), Qt::NoFocus);
}

void TestProjectComparisonChart::appColorRule()
{
    QWidget where;
    QCOMPARE(boardAppColor(u"Blender"_s, &where), AppBadge::style(u"Blender"_s)->color);
    // Unknown names get the badge's fallback colour; only the pseudo names have no badge.
    QCOMPARE(boardAppColor(u"Other"_s, &where), QColor::fromRgb(AppBadge::fallbackColor));
    QCOMPARE(boardAppColor(u"manual"_s, &where), BrandColor::hint().in(&where));
}

QTEST_MAIN(TestProjectComparisonChart)
#include "tst_project_comparison_chart.moc"
