/*
 * Checks a small game on the dashboard that is on only while today's total reads 3h 14m, together
 * with its hint, its feed zone and its slice. Tests set the summary total in seconds, choose the
 * period, and call settle() before looking at the view. Whether the hint was acknowledged is kept
 * in the preferences file, which lets one view affect the next. The last two tests need no
 * dashboard and work directly on the feed zone and the slice's shape.
 */
#include "DashboardFixture.h"

#include "dashboard/PiFeedZone.h"
#include "dashboard/PiSlice.h"
#include "kit/BrandAlert.h"
#include "models/PiEggController.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPiEggView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hintOnBecomingActive();
    void gotItKeepsOtherKeys();
    void unusableFileStaysUntouched();
    void feedZoneAndDragFollowTheGame();
    void rewardOnEveryThirdSlice();
    void wedge();
};

namespace {

// The raw bytes, so that a test can tell an untouched file from one written again with equal
// content.
QByteArray prefsFile(DashboardFixture &f)
{
    return f.setup.env.readDataFile(u"invoice_prefs.json"_s);
}

// Acknowledges the hint as a user would, unlike close(), which only dismisses it. The hint must be
// open. The helper returns void because QVERIFY leaves a failing function with a plain return.
void pressGotIt(DashboardView &view)
{
    QVERIFY(view.piHint());
    for (QAbstractButton *button : view.piHint()->buttons())
        if (button->text() == u"Got it"_s)
            button->click();
}

}

void TestPiEggView::hintOnBecomingActive()
{
    DashboardFixture f;
    // 11650 s is 3h 14m 10s. Any second from 11640 to 11699 reads 3h 14m; the other tests use both
    // ends of that range.
    f.figures.summary.total = 11650;
    f.data->setPeriod(Period::today);
    {
        auto view = f.makeView();
        view->show();
        f.settle();
        QVERIFY(view->piEgg()->isActive());
        QVERIFY(view->piHint());
        QCOMPARE(view->piHint()->title(), u"3h 14m today."_s);
        // Closed without "Got it", so nothing is recorded and a later view may hint again.
        view->piHint()->close();
        f.settle();
        f.data->refresh(); // already active: no second hint
        f.settle();
        QVERIFY(!view->piHint());
    }
    // Never acknowledged: a new visit hints again; once acknowledged, never.
    auto again = f.makeView();
    again->show();
    f.settle();
    QVERIFY(again->piHint());
    pressGotIt(*again);
    f.settle();
    QVERIFY(!again->piHint());
    // The view that acknowledged the hint is gone before the third is made, so the third can know
    // of it only from what was stored.
    again.reset();
    auto third = f.makeView();
    third->show();
    f.settle();
    QVERIFY(third->piEgg()->isActive());
    QVERIFY(!third->piHint());
}

void TestPiEggView::gotItKeepsOtherKeys()
{
    DashboardFixture f;
    // Two keys that have nothing to do with the hint. Acknowledging must add its own key and carry
    // these over.
    f.setup.env.writeDataFile(u"invoice_prefs.json"_s, R"({"your_name": "Ana", "next_number": 7})");
    f.figures.summary.total = 11699;
    f.data->setPeriod(Period::today);
    auto view = f.makeView();
    view->show();
    f.settle();
    pressGotIt(*view);
    const QByteArray written = prefsFile(f);
    // The text is compared as written, so the space after the colon is part of what is expected.
    QVERIFY(written.contains("\"pi_hint_shown\": true"));
    QVERIFY(written.contains("\"next_number\": 7"));
    QVERIFY(written.contains("\"your_name\": \"Ana\""));
}

void TestPiEggView::unusableFileStaysUntouched()
{
    DashboardFixture f;
    // Not valid JSON. Writing the flag would mean replacing content that could not be read, so the
    // file has to stay byte for byte the same.
    f.setup.env.writeDataFile(u"invoice_prefs.json"_s, "{oops");
    f.figures.summary.total = 11640;
    f.data->setPeriod(Period::today);
    auto view = f.makeView();
    view->show();
    f.settle();
    pressGotIt(*view);
    f.settle();
    QCOMPARE(prefsFile(f), QByteArray("{oops"));
    QVERIFY(!view->piHint()); // the alert still closes
}

void TestPiEggView::feedZoneAndDragFollowTheGame()
{
    DashboardFixture f;
    // The hint is already acknowledged, so no alert opens in front of the game.
    f.setup.env.writeDataFile(u"invoice_prefs.json"_s, R"({"pi_hint_shown": true})");
    f.figures.summary.total = 11650;
    auto view = f.makeView();
    view->show();
    f.settle();
    QVERIFY(!view->feedZone()->isVisible()); // this week: no game
    QVERIFY(!view->sliceSource()->isEnabled());
    f.data->setPeriod(Period::today);
    f.settle();
    QVERIFY(view->feedZone()->isVisible());
    QVERIFY(view->sliceSource()->isEnabled());
    view->feedZone()->feed();
    view->feedZone()->feed();
    QCOMPARE(view->feedZone()->filledDots(), 2);
    // 11700 s is 3h 15m, one second past the range, and the game ends.
    f.figures.summary.total = 11700;
    f.logs.figures().clear(); // new figures come only from new inputs
    f.data->refresh();
    f.settle();
    QVERIFY(!view->feedZone()->isVisible());
    f.figures.summary.total = 11650;
    f.logs.figures().clear();
    f.data->refresh();
    f.settle();
    QCOMPARE(view->feedZone()->labelText(), u"Feed me."_s);
    // Leaving the minute drops the two slices fed before: a game that comes back starts from zero.
    QCOMPARE(view->feedZone()->filledDots(), 0);
    QVERIFY(f.urls.opened.isEmpty()); // no reward address is built in
}

void TestPiEggView::rewardOnEveryThirdSlice()
{
    FakeUrlOpener urls;
    PiEggController egg;
    const QUrl reward(u"https://example.org/pie"_s);
    PiFeedZone zone(egg, urls, reward);
    for (int i = 0; i < 6; ++i)
        zone.feed();
    // Six slices open the address twice, at the third and the sixth, so the count starts over
    // after each reward.
    QCOMPARE(urls.opened, (QList<QUrl>{reward, reward}));
}

// The square of 64 has its centre at (32, 32). The three points lie 25, about 21 and about 22 from
// it, all within the radius of 30, so each is decided by its angle alone.
void TestPiEggView::wedge()
{
    // In a y-down frame the slice spans from just below the right to straight down.
    const QPainterPath path = PiSlice::wedge(QRectF(0, 0, 64, 64));
    QVERIFY(path.contains(QPointF(32 + 20, 32 + 15))); // about 37° below the right
    QVERIFY(!path.contains(QPointF(32 + 20, 32 - 5)));  // above the right
    QVERIFY(!path.contains(QPointF(32 - 10, 32 + 20))); // beyond straight down
    // The arc reaches straight down to 62, which leaves a margin of 2 inside the square.
    QCOMPARE(path.boundingRect().bottom(), 32.0 + 30);
}

QTEST_MAIN(TestPiEggView)
#include "tst_pi_egg_view.moc"
