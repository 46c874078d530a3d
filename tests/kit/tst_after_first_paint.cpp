/*
 * Checks that a job tied to a widget runs after the first paint, or after a fallback delay if no
 * paint comes. The jobs bump local counters captured by reference, and Painted counts its own
 * paints so a job can record how many came before it.
 */
#include "kit/AfterFirstPaint.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

// Work kept off a window's first frame: it runs once the window has painted, once,
// and never for a window that is gone.
class TestAfterFirstPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsOnceAfterTheFirstPaint();
    void runsAfterTheFallbackWhenNothingPaints();
    void neverRunsForAWidgetThatWent();
};

namespace {

class Painted : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        ++paints;
    }
};

} // namespace

void TestAfterFirstPaint::runsOnceAfterTheFirstPaint()
{
    Painted widget;
    widget.resize(80, 40);
    int runs = 0;
    int paintsAtRun = -1;
    // The fallback of 60 seconds lies far beyond the test, so the run seen after show() can only
    // come from the paint.
    AfterFirstPaint::run(&widget, [&] {
        ++runs;
        paintsAtRun = widget.paints;
    }, 60'000);
    QTest::qWait(20);
    QCOMPARE(runs, 0); // not shown, not painted

    widget.show();
    QTRY_COMPARE(runs, 1);
    QCOMPARE(paintsAtRun, 1);
    widget.repaint();
    QTest::qWait(20);
    QCOMPARE(runs, 1);
}

void TestAfterFirstPaint::runsAfterTheFallbackWhenNothingPaints()
{
    QWidget hidden;
    int runs = 0;
    AfterFirstPaint::run(&hidden, [&] { ++runs; }, 30);
    QTRY_COMPARE(runs, 1);
    QTest::qWait(60);
    QCOMPARE(runs, 1);
}

void TestAfterFirstPaint::neverRunsForAWidgetThatWent()
{
    int runs = 0;
    {
        Painted widget;
        AfterFirstPaint::run(&widget, [&] { ++runs; }, 30);
        widget.show();
        // The widget is destroyed right after this, before the event loop turns again. The 80 ms
        // wait then outlasts the 30 ms fallback, so neither trigger may still run the job.
        widget.repaint();
    }
    QTest::qWait(80);
    QCOMPARE(runs, 0);
}

QTEST_MAIN(TestAfterFirstPaint)
#include "tst_after_first_paint.moc"
