/*
 * Follows a tracker status from the file in the data folder through CoreStatusReader to the symbol
 * and text of MenuBarLabel. Once the label is started, the change bus drives everything: a batch
 * of file changes makes the reader refresh and the label follow, while the passing of time alone
 * changes nothing. The remaining cases check how AppTray words its tool tip, that it runs the
 * label without a visible tray, and that the drawn icon has enough contrast on light and dark
 * panels.
 */
#include "shell/AppContext.h"
#include "shell/AppTray.h"
#include "tray/MenuBarLabel.h"
#include "tray/MenuBarMenu.h"
#include "tray/MenuBarPanelStyle.h"
#include "kit/SymbolIcon.h"
#include "style/Contrast.h"
#include "data/DataChangeBus.h"
#include "support/TrackerStatusSetup.h"
#include "tracker/CoreStatusReader.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {
using TrackerStatus::kNow;

// Member order matters: the label is built from the reader and the bus, so both must come before
// it, and they are destroyed after it.
struct Fixture : TrackerStatus::Setup
{
    CoreStatusReader reader{&notifier};
    DataChangeBus bus;
    MenuBarLabel label{reader, bus};

    // What the shell does: one reading of the status per change batch.
    Fixture() { QObject::connect(&bus, &DataChangeBus::dataChanged, &reader, &CoreStatusReader::refresh); }
};
} // namespace

class TestMenuBarLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void symbolAndText_data();
    void symbolAndText();
    void followsChangesInTheDataFolder();
    void staleFileWaitsForTheNextChange();
    void toolTipShowsNamesAsTyped();
    void trayWithoutATrayStillRunsTheLabel();
    void trayIconReadsOnLightAndDarkPanels_data();
    void trayIconReadsOnLightAndDarkPanels();
};

namespace {

double contrast(QColor a, QColor b) { return Contrast::ratio(a, b); }

// The share of the icon's pixels that stand out from the panel at 3:1 or better.
double legibleShare(const QImage &icon, QColor panel)
{
    // RGB32 has no transparency, so where the icon is clear the panel colour remains. Such pixels
    // have a contrast of 1 and count as not legible.
    QImage shown(icon.size(), QImage::Format_RGB32);
    shown.fill(panel);
    // The temporary painter ends with this statement, so the drawing is finished before the pixels
    // are read.
    QPainter(&shown).drawImage(0, 0, icon);
    int legible = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            legible += contrast(shown.pixelColor(x, y), panel) >= 3.0;
    // Divides by all pixels, clear ones included. In a 22 by 22 image, 484 pixels, a share above
    // 0.2 takes at least 97 legible ones.
    return double(legible) / (shown.width() * shown.height());
}

}

void TestMenuBarLabel::symbolAndText_data()
{
    QTest::addColumn<QJsonObject>("status");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("text");
    const QJsonObject photoshop{{"timestamp", kNow}, {"running_nle", "Adobe Photoshop"}};
    // Takes the object by value, so each row gets its own copy and the shared photoshop status
    // stays as it is.
    auto with = [](QJsonObject o, const char *key) { o.insert(key, true); return o; };
    QTest::newRow("no status file") << QJsonObject() << "stopwatch" << "";
    QTest::newRow("watching") << QJsonObject{{"timestamp", kNow}} << "stopwatch" << "";
    // A status 60 seconds old counts as no status: the application it names is not shown.
    QTest::newRow("stale") << QJsonObject{{"timestamp", kNow - 60}, {"running_nle", "Adobe Photoshop"}} << "stopwatch" << "";
    QTest::newRow("tracking") << photoshop << "stopwatch.fill" << "Photoshop";
    QTest::newRow("paused") << with(photoshop, "paused") << "pause.circle.fill" << "Photoshop";
    // Idle wins over paused in the choice of symbol; the text is the same for both.
    QTest::newRow("idle and paused") << with(with(photoshop, "paused"), "idle") << "zzz" << "Photoshop";
    // The label passes an unknown name through unchanged, markup included. Escaping is left to the
    // tool tip.
    QTest::newRow("unknown name") << QJsonObject{{"timestamp", kNow}, {"running_nle", "<b>Krita</b>"}}
                                  << "stopwatch.fill" << "<b>Krita</b>";
}

void TestMenuBarLabel::symbolAndText()
{
    QFETCH(QJsonObject, status);
    Fixture f;
    // The empty object means that no file is written at all, which is the "no status file" row.
    if (!status.isEmpty())
        QVERIFY(f.tracker.writeStatus(status));
    f.reader.refresh(); // the launch's own reading
    f.label.start();
    QTEST(f.label.symbolName(), "symbol");
    QVERIFY(SymbolIcon::has(f.label.symbolName())); // the tray icon has a drawing
    QTEST(f.label.text(), "text");
}

void TestMenuBarLabel::followsChangesInTheDataFolder()
{
    Fixture f;
    f.label.start();
    QVERIFY(f.bus.isStarted());
    QCOMPARE(f.label.symbolName(), QStringLiteral("stopwatch"));

    // Attached after start(), so it records only what the file change below brings about.
    QSignalSpy changed(&f.label, &MenuBarLabel::changed);
    QVERIFY(f.tracker.writeStatus({{"timestamp", kNow}, {"running_nle", "DaVinci Resolve"}}));
    QTRY_COMPARE(f.label.symbolName(), QStringLiteral("stopwatch.fill"));
    QCOMPARE(f.label.text(), QStringLiteral("Resolve"));
    QVERIFY(!changed.isEmpty());
    // One start of tracking gives one notice, however many readings the wait above took.
    QCOMPARE(f.notifier.noticesStartingWith("nowTracking").size(), 1);

    f.label.start(); // a second start adds no second subscription
    QVERIFY(f.tracker.writeStatus({{"timestamp", kNow}, {"running_nle", "DaVinci Resolve"}, {"idle", true}}));
    QTRY_COMPARE(f.label.symbolName(), QStringLiteral("zzz"));
}

void TestMenuBarLabel::staleFileWaitsForTheNextChange()
{
    Fixture f;
    QVERIFY(f.tracker.writeStatus({{"timestamp", kNow}, {"running_nle", "Adobe Photoshop"}}));
    f.reader.refresh(); // the launch's own reading
    f.label.start();
    QCOMPARE(f.label.symbolName(), QStringLiteral("stopwatch.fill"));

    // Time alone moves nothing; the next change batch reads the stale file.
    f.clock.advanceSeconds(120);
    // Runs the event loop for a moment, so a reading triggered by a timer or a late signal would
    // show up here.
    QTest::qWait(50);
    QCOMPARE(f.label.symbolName(), QStringLiteral("stopwatch.fill"));
    // This file has nothing to do with the tracker's status. The batch it causes is enough to make
    // the reader refresh, and the timestamp is 120 seconds old by then.
    f.env.writeDataFile("lightroom_album.txt", "x");
    QTRY_COMPARE(f.label.symbolName(), QStringLiteral("stopwatch"));
    QCOMPARE(f.label.text(), QString());
}

void TestMenuBarLabel::toolTipShowsNamesAsTyped()
{
    QCOMPARE(AppTray::toolTip(QString()), QStringLiteral("Hourloom"));
    QCOMPARE(AppTray::toolTip(QStringLiteral("Photoshop")), QStringLiteral("Hourloom · Photoshop"));
    // Qt guesses whether a tool tip is rich text. A name with markup is therefore escaped and
    // wrapped in qt tags, so it appears as typed; plain names need no wrapping.
    QCOMPARE(AppTray::toolTip(QStringLiteral("<b>Krita</b>")),
             QStringLiteral("<qt>Hourloom · &lt;b&gt;Krita&lt;/b&gt;</qt>"));
}

void TestMenuBarLabel::trayWithoutATrayStillRunsTheLabel()
{
    Fixture f;
    QVERIFY(f.tracker.writeStatus({{"timestamp", kNow}, {"running_nle", "Adobe Photoshop"}}));
    AppContext context;
    // The context has a status reader of its own, apart from the fixture's, so the first reading
    // has to be made on this one.
    context.status.refresh(); // the launch's own reading
    AppTray tray(context);
    QVERIFY(!tray.isShown()); // no tray under the offscreen platform
    QVERIFY(tray.label());
    QVERIFY(tray.panel());
    QTRY_COMPARE(tray.label()->symbolName(), QStringLiteral("stopwatch.fill"));
    QVERIFY(context.dataChanges.isStarted());
}

void TestMenuBarLabel::trayIconReadsOnLightAndDarkPanels_data()
{
    QTest::addColumn<QColor>("panel");
    QTest::newRow("white panel") << QColor(Qt::white);
    QTest::newRow("light grey panel") << QColor(0xE8, 0xE8, 0xE8);
    QTest::newRow("dark panel") << QColor(0x1E, 0x1E, 0x1E);
    QTest::newRow("black panel") << QColor(Qt::black);
}

void TestMenuBarLabel::trayIconReadsOnLightAndDarkPanels()
{
    QFETCH(QColor, panel);
    for (const QString &symbol : {QStringLiteral("stopwatch.fill"), QStringLiteral("stopwatch"), QStringLiteral("pause.circle.fill"), QStringLiteral("zzz")}) {
        // Drawn without being told the panel colour, so one and the same badge has to pass on all
        // four panels.
        const QImage icon = MenuBarPanelStyle::trayBadge(symbol, 22);
        // Glyph and rim stand out on light panels, the disc on dark ones (over a quarter of the
        // icon either way); a glyph in the light appearance's text colour all but vanished on a dark panel.
        QVERIFY2(legibleShare(icon, panel) > 0.2, qPrintable(symbol));
    }
}

QTEST_MAIN(TestMenuBarLabel)
#include "tst_menu_bar_label.moc"
