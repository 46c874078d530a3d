/*
 * Checks the sizing and placing rules of ScreenFit as tables of plain rectangles, then opens the
 * real main window and a sheet over it and expects both frames inside the available area. main()
 * has to write the screen file and set the platform variable before it creates QApplication, whose
 * constructor loads the platform plugin. The window case confirms the 1024×700 area first, as its
 * later checks rely on it.
 */
#include "invoicing/InvoiceWizardSheet.h"
#include "kit/ScreenFit.h"
#include "kit/SheetPresenter.h"
#include "shell/FeedUpdater.h"
#include "shell/MainWindow.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Where the main window and a tall sheet open: the rule on its own, and both windows
// on a small laptop's screen (1024×700), which this program's screen is.
class TestWindowFit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void size_data();
    void size();
    void placed_data();
    void placed();
    void mainWindowAndWizardOnASmallScreen();
};

void TestWindowFit::size_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("expected");
    const QSize first(1180, 720);
    QTest::newRow("fits") << first << QRect(0, 0, 1920, 1050) << first;
    QTest::newRow("exactly fits") << first << QRect(0, 0, 1180, 720) << first;
    QTest::newRow("small laptop") << first << QRect(0, 0, 1024, 700) << QSize(1024, 700);
    // 2560×1440 at scale 2 is 1280×720, less a 27 px panel 693 high: only the height is cut, since
    // 1180 still fits the width.
    QTest::newRow("2x 2560x1440 under a panel") << first << QRect(0, 27, 1280, 693) << QSize(1180, 693);
    // The minimum of 980×640 wins over the screen, so this result is larger than the available
    // area.
    QTest::newRow("never below the minimum") << first << QRect(0, 0, 800, 600) << QSize(980, 640);
    // An empty area means nothing to fit to, and the wanted size comes back unchanged.
    QTest::newRow("no screen") << first << QRect() << first;
}

void TestWindowFit::size()
{
    QFETCH(QSize, wanted);
    QFETCH(QRect, available);
    QFETCH(QSize, expected);
    QCOMPARE(ScreenFit::size(wanted, QSize(980, 640), available), expected);
}

void TestWindowFit::placed_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("expected");
    // On a second screen right of the first, under a 30 px panel.
    QTest::newRow("inside stays") << QRect(1100, 100, 600, 500) << QRect(1100, 100, 600, 500);
    QTest::newRow("above the top") << QRect(1100, -10, 620, 720) << QRect(1100, 30, 620, 720);
    QTest::newRow("below the bottom") << QRect(1100, 700, 620, 500) << QRect(1100, 580, 620, 500);
    QTest::newRow("past the right") << QRect(2900, 100, 620, 500) << QRect(2300, 100, 620, 500);
    QTest::newRow("left of the screen") << QRect(900, 100, 620, 500) << QRect(1000, 100, 620, 500);
    // A frame too large for the area keeps its size and is put at the area's top left corner.
    QTest::newRow("larger: title bar in sight") << QRect(1500, 500, 2000, 1200) << QRect(1000, 30, 2000, 1200);
}

void TestWindowFit::placed()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, expected);
    // The area ends at x 2920 and y 1080, so a 620×500 frame can start at 2300, 580 at the
    // furthest.
    QCOMPARE(ScreenFit::placed(frame, QRect(1000, 30, 1920, 1050)), expected);
}

void TestWindowFit::mainWindowAndWizardOnASmallScreen()
{
    TestEnvironment env;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(area.size(), QSize(1024, 700));
    // Braces, because updater(QUrl()) would declare a function.
    FeedUpdater updater{QUrl()};
    MainWindow window(updater, new QWidget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY2(area.contains(window.frameGeometry()), qPrintable(QDebug::toString(window.frameGeometry())));
    QVERIFY(window.width() >= MainWindow::kMinimumWidth);
    // The menu bar takes its height from the window, so it is added to the minimum.
    QVERIFY(window.height() >= MainWindow::kMinimumHeight + window.menuBar()->sizeHint().height());

    InvoiceWizardContext context;
    context.clientName = QStringLiteral("Northwind Studio");
    context.totalSeconds = 5400;
    auto *sheet = new InvoiceWizardSheet(context, {}, &window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    SheetPresenter::openOverOwner(sheet);
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QTRY_VERIFY2(area.contains(sheet->frameGeometry()), qPrintable(QDebug::toString(sheet->frameGeometry())));
    QCOMPARE(sheet->width(), 620);
    sheet->reject();
}

int main(int argc, char **argv)
{
    // The offscreen screen takes its size from a file of its own.
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly)
        || config.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1024, "height": 700}]})") < 0)
        return 1;
    // Closing flushes the buffered text, so the plugin finds the whole file.
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_fit.moc"
