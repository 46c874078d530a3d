#include "kit/FiguresGate.h"
#include "kit/WaitingIndicator.h"

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A screen that waits for figures: shown whole when they come with its first turn,
// and, once its empty area is on screen, a turn after they come, never after they
// were taken back.
class TestFiguresGate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void figuresWithTheFirstTurnShowAtOnce();
    void laterFiguresShowATurnLater();
    void figuresTakenBackBeforeTheirTurnNeverShow();
    void aNoticeableWaitShowsTheWheel();
};

namespace {

struct Screen
{
    QWidget widget;
    FiguresGate *gate = new FiguresGate(&widget);
    QWidget *part = new QWidget(gate->body());

    Screen()
    {
        (new QVBoxLayout(gate->body()))->addWidget(part);
        widget.resize(200, 120);
    }
    // Shown, and its empty area painted.
    bool onScreen()
    {
        widget.show();
        if (!QTest::qWaitForWindowExposed(&widget))
            return false;
        widget.repaint();
        return true;
    }
};

} // namespace

void TestFiguresGate::figuresWithTheFirstTurnShowAtOnce()
{
    Screen screen;
    screen.widget.show();
    screen.gate->setReady(true);
    QVERIFY(screen.part->isVisible());
    QCOMPARE(screen.part->size().width(), 200 - 2 * screen.gate->body()->layout()->contentsMargins().left());
}

void TestFiguresGate::laterFiguresShowATurnLater()
{
    Screen screen;
    QVERIFY(screen.onScreen());
    QVERIFY(!screen.part->isVisible());
    screen.gate->setReady(true);
    QVERIFY(screen.gate->ready());
    QVERIFY(!screen.part->isVisible());
    QCoreApplication::sendPostedEvents(screen.gate); // its turn
    QVERIFY(screen.part->isVisible());
}

void TestFiguresGate::figuresTakenBackBeforeTheirTurnNeverShow()
{
    Screen screen;
    QVERIFY(screen.onScreen());
    screen.gate->setReady(true);
    screen.gate->setReady(false);
    QCoreApplication::sendPostedEvents(screen.gate); // the turn they would have shown in
    QVERIFY(!screen.part->isVisible());
    screen.gate->setReady(true); // and figures that come again still show a turn later
    QVERIFY(!screen.part->isVisible());
    QCoreApplication::sendPostedEvents(screen.gate);
    QVERIFY(screen.part->isVisible());
}

void TestFiguresGate::aNoticeableWaitShowsTheWheel()
{
    Screen screen;
    QVERIFY(screen.onScreen());
    auto *waiting = screen.widget.findChild<WaitingIndicator *>();
    QVERIFY(waiting && waiting->isVisible());
    QVERIFY(!waiting->spinning()); // a short wait only flickers
    QTRY_VERIFY(waiting->spinning());
    // Drawn in the middle of the area: its centre is no longer the blank background.
    const QImage drawn = waiting->grab().toImage();
    const QRect wheel((waiting->width() - WaitingIndicator::kSide) / 2, (waiting->height() - WaitingIndicator::kSide) / 2,
                      WaitingIndicator::kSide, WaitingIndicator::kSide);
    bool inked = false;
    for (int y = wheel.top(); y <= wheel.bottom() && !inked; ++y)
        for (int x = wheel.left(); x <= wheel.right() && !inked; ++x)
            inked = drawn.pixel(x * drawn.devicePixelRatio(), y * drawn.devicePixelRatio()) != drawn.pixel(0, 0);
    QVERIFY(inked);
    screen.gate->setReady(true);
    QTRY_VERIFY(screen.part->isVisible());
    QVERIFY(!waiting->spinning()); // hidden, it stops turning
}

QTEST_MAIN(TestFiguresGate)
#include "tst_figures_gate.moc"
