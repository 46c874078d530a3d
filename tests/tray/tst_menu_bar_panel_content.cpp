/*
 * Drives the menu bar panel widget from outside: a test fills a MenuBarPanelModel, passes it to
 * MenuBarPanelContent::setModel and reads the outcome back from child widgets found by object
 * name. Clicks go in through the rows and come out as signals of the content, which QSignalSpy
 * records. The two lookup helpers skip what is hidden, so a panel that was never shown can still
 * be checked. Only the keyboard test needs a real active window. Tests share no state, since each
 * builds its own panel and model.
 */
#include "tray/MenuBarPanelContent.h"
#include "style/AppAppearance.h"
#include "tray/MenuBarPanelRow.h"
#include "tray/MenuBarPanelStyle.h"
#include "kit/OneLineLabel.h"
#include "kit/SymbolIcon.h"
#include "support/TestEnvironment.h"
#include "support-ui/Screenshots.h"

#include <QSignalSpy>
#include <QApplication>
#include <QTest>

using PauseRow = MenuBarPanelModel::PauseRow;

namespace {

QString textOf(const QWidget &root, const char *name)
{
    for (const auto *label : root.findChildren<OneLineLabel *>(QLatin1String(name)))
        if (label->isVisibleTo(&root))
            return label->text();
    return QStringLiteral("<none>");
}

// A row is dropped if it was hidden itself or if its container is hidden within root. The pointers
// stay owned by the panel, so fetch them again after setModel has been given a different model.
QList<MenuBarPanelRow *> rowsNamed(const QWidget &root, const char *name)
{
    QList<MenuBarPanelRow *> found;
    for (auto *row : root.findChildren<MenuBarPanelRow *>(QLatin1String(name)))
        if (!row->isHidden() && row->parentWidget()->isVisibleTo(const_cast<QWidget *>(&root)))
            found.append(row);
    return found;
}

// Fields not set here keep the model's defaults. Two calls give equal models, which
// keepsRowsWhenModelIsUnchanged depends on.
MenuBarPanelModel trackingModel()
{
    MenuBarPanelModel model;
    model.header.tracking = true;
    model.header.application = QStringLiteral("Premiere");
    model.header.duration = QStringLiteral("1h 02m");
    model.header.project = QStringLiteral("Brand film");
    model.header.caption = QStringLiteral("Started 9:14 AM");
    model.pauseRow = PauseRow::Pause;
    return model;
}

} // namespace

class TestMenuBarPanelContent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void otherHeadersShowTitleAndSubtitle();
    void trackingHeaderShowsItsLines();
    void rowsFollowTheModel();
    void albumRowsMarkTheChoiceAndReportClicks();
    void keepsRowsWhenModelIsUnchanged();
    void newRowsKeepTheKeyboardsPlace();
    void everyRowSymbolIsRegistered();
    void screenshots();
};

void TestMenuBarPanelContent::otherHeadersShowTitleAndSubtitle()
{
    MenuBarPanelContent content;
    MenuBarPanelModel model;
    model.trackingOffBanner = true;
    // header.tracking keeps its default here, and the panel then shows title and subtitle. The
    // pause row keeps its default too, which must yield no row at all.
    model.header.title = QStringLiteral("Tracker offline");
    model.header.subtitle = QStringLiteral("Check Settings → Tracking.");
    content.setModel(model);
    QCOMPARE(textOf(content, "headerTitle"), model.header.title);
    QCOMPARE(textOf(content, "headerSubtitle"), model.header.subtitle);
    QCOMPARE(rowsNamed(content, "trackingOffBanner").size(), 1);
    QVERIFY(rowsNamed(content, "pauseRow").isEmpty());
    // The width must already be settled before the panel is shown for the first time.
    QCOMPARE(content.width(), 260);

    QSignalSpy banner(&content, &MenuBarPanelContent::trackingOffBannerClicked);
    rowsNamed(content, "trackingOffBanner").first()->click();
    QCOMPARE(banner.size(), 1);
}

void TestMenuBarPanelContent::trackingHeaderShowsItsLines()
{
    MenuBarPanelContent content;
    MenuBarPanelModel model = trackingModel();
    // The leading space belongs to the suffix and must reach the label untrimmed, as the
    // comparison below includes it.
    model.header.suffix = QStringLiteral(" · on a break");
    model.header.caption = QStringLiteral("Auto-resumes in ~2 min");
    content.setModel(model);
    QCOMPARE(textOf(content, "headerApplication"), QStringLiteral("Premiere"));
    QCOMPARE(textOf(content, "headerDuration"), QStringLiteral("1h 02m"));
    QCOMPARE(textOf(content, "headerSuffix"), QStringLiteral(" · on a break"));
    QCOMPARE(textOf(content, "headerProject"), QStringLiteral("Brand film"));
    QCOMPARE(textOf(content, "headerCaption"), QStringLiteral("Auto-resumes in ~2 min"));
    QVERIFY(rowsNamed(content, "trackingOffBanner").isEmpty());

    model.header.suffix.clear();
    model.header.caption.clear();
    content.setModel(model);
    QCOMPARE(textOf(content, "headerSuffix"), QStringLiteral("<none>"));
    QCOMPARE(textOf(content, "headerCaption"), QStringLiteral("<none>"));
}

void TestMenuBarPanelContent::rowsFollowTheModel()
{
    MenuBarPanelContent content;
    MenuBarPanelModel model = trackingModel();
    model.pauseRow = PauseRow::BackToWork;
    model.bundleActive = true;
    // The name holds markup on purpose: the tags must arrive in the row's subtitle as plain
    // characters, followed by the separator and the elapsed time.
    model.bundleName = QStringLiteral("<b>Client</b> day");
    model.bundleElapsed = QStringLiteral("0:00");
    content.setModel(model);

    QCOMPARE(rowsNamed(content, "pauseRow").first()->look().title, QStringLiteral("Get back to work"));
    const auto *bundle = rowsNamed(content, "bundleRow").first();
    QCOMPARE(bundle->look().title, QStringLiteral("Stop Bundle Session"));
    QCOMPARE(bundle->look().subtitle, QStringLiteral("<b>Client</b> day · 0:00"));

    QSignalSpy pause(&content, &MenuBarPanelContent::pauseRowClicked);
    QSignalSpy stop(&content, &MenuBarPanelContent::stopBundleClicked);
    rowsNamed(content, "pauseRow").first()->click();
    rowsNamed(content, "bundleRow").first()->click();
    QCOMPARE(pause.size(), 1);
    // The spy keeps signal arguments as QVariant, so the enum has to be taken out by type. The
    // signal carries the row kind that was on display when clicked.
    QCOMPARE(pause.first().first().value<PauseRow>(), PauseRow::BackToWork);
    QCOMPARE(stop.size(), 1);

    // Name and elapsed time stay filled in, so the flag alone has to decide between the stop row
    // and the start row.
    model.bundleActive = false;
    content.setModel(model);
    QCOMPARE(rowsNamed(content, "bundleRow").first()->look().title, QStringLiteral("Start Bundle Session…"));

    // findChildren returns the rows in the order of the child tree, which makes this a check of
    // sequence as well as of content. The parent test leaves out rows whose container is hidden.
    QStringList order;
    for (auto *row : content.findChildren<MenuBarPanelRow *>())
        if (row->parentWidget()->isVisibleTo(&content))
            order << row->look().title;
    QCOMPARE(order, (QStringList{QStringLiteral("Get back to work"), QStringLiteral("Start Bundle Session…"),
                                 QStringLiteral("Open Hourloom"), QStringLiteral("Settings…"),
                                 QStringLiteral("Development Fund"), QStringLiteral("Quit")}));
}

void TestMenuBarPanelContent::albumRowsMarkTheChoiceAndReportClicks()
{
    MenuBarPanelContent content;
    MenuBarPanelModel model = trackingModel();
    model.showLightroom = true;
    model.albums = {QStringLiteral("Wedding"), QStringLiteral("Portraits")};
    // The automatic pick appears as the detail of the "Automatic" row and does not mark the
    // "Portraits" row. With selectedAlbum unset, "Automatic" is the one that is on, so two albums
    // give three rows.
    model.autoAlbum = QStringLiteral("Portraits");
    content.setModel(model);

    auto albums = rowsNamed(content, "albumRow");
    QCOMPARE(albums.size(), 3);
    QCOMPARE(albums[0]->look().title, QStringLiteral("Automatic"));
    QCOMPARE(albums[0]->look().detail, QStringLiteral("Portraits"));
    QCOMPARE(albums[0]->property("isOn").toBool(), true);
    QCOMPARE(albums[1]->property("isOn").toBool(), false);

    QSignalSpy chosen(&content, &MenuBarPanelContent::albumChosen);
    albums[1]->click();
    albums[0]->click();
    QCOMPARE(chosen.size(), 2);
    // A named album arrives as a filled optional and "Automatic" as an empty one, so a receiver
    // can tell the two apart without a reserved name.
    QCOMPARE(chosen[0].first().value<std::optional<QString>>(), std::optional<QString>(QStringLiteral("Wedding")));
    QCOMPARE(chosen[1].first().value<std::optional<QString>>(), std::optional<QString>());

    // A stored choice that is not listed selects nothing, "Automatic" included.
    model.selectedAlbum = QStringLiteral("Gone");
    content.setModel(model);
    for (auto *row : rowsNamed(content, "albumRow"))
        QCOMPARE(row->property("isOn").toBool(), false);
}

void TestMenuBarPanelContent::keepsRowsWhenModelIsUnchanged()
{
    MenuBarPanelContent content;
    content.setModel(trackingModel());
    auto *before = rowsNamed(content, "pauseRow").first();
    // This is a separate model object with equal values, so setModel has to compare contents.
    // Getting the same row pointer back shows that the row was kept.
    content.setModel(trackingModel());
    QCOMPARE(rowsNamed(content, "pauseRow").first(), before);
}

// A new model makes the rows again: the row in the same place takes the keyboard.
void TestMenuBarPanelContent::newRowsKeepTheKeyboardsPlace()
{
    MenuBarPanelContent content;
    content.setModel(trackingModel());
    content.show();
    content.activateWindow();
    // QApplication::focusWidget() reports a widget only while a window of the application is
    // active, so the focus check at the end depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&content));
    QList<MenuBarPanelRow *> rows = content.findChildren<MenuBarPanelRow *>();
    QVERIFY(rows.size() >= 3);
    rows.at(2)->setFocus();
    MenuBarPanelModel next = trackingModel();
    // One changed header field is enough to make the models differ and the rows be built again,
    // although no row text changes.
    next.header.duration = QStringLiteral("1h 03m");
    content.setModel(next);
    // The old rows must be gone before the rows are listed again. Otherwise they could still turn
    // up in findChildren and index 2 would no longer mean the same place.
    QTRY_VERIFY(!content.findChild<QWidget *>(QStringLiteral("retiredRows")));
    rows = content.findChildren<MenuBarPanelRow *>();
    QCOMPARE(QApplication::focusWidget(), rows.at(2));
}

// An unknown symbol name draws nothing, so a typo would only show as a gap.
void TestMenuBarPanelContent::everyRowSymbolIsRegistered()
{
    MenuBarPanelModel full = trackingModel();
    full.trackingOffBanner = true;
    full.showLightroom = true;
    full.albums = {QStringLiteral("Wedding")};
    // The copy differs in the bundle flag alone: "full" yields the start row and "stopped" yields
    // the stop row. Three pause kinds times two models make six panels.
    MenuBarPanelModel stopped = full;
    stopped.bundleActive = true;
    QStringList seen;
    for (const PauseRow row : {PauseRow::Pause, PauseRow::Resume, PauseRow::BackToWork}) {
        for (MenuBarPanelModel model : {full, stopped}) {
            model.pauseRow = row;
            MenuBarPanelContent content;
            content.setModel(model);
            for (const auto *panelRow : content.findChildren<MenuBarPanelRow *>()) {
                const QString &name = panelRow->look().symbol;
                // An empty name is allowed and means a row without a symbol. The message prints
                // the name that failed, as the loop gives no other hint.
                QVERIFY2(name.isEmpty() || SymbolIcon::has(name), qPrintable(name));
                seen << name;
            }
        }
    }
    // The set covers every kind of row: pause, resume, back to work, albums on and off,
    // both bundle rows, the banner and the fixed actions.
    seen.removeDuplicates();
    // Duplicates and the empty name go first, so the minimum of 12 counts distinct real symbols.
    // It guards against the loop passing because it met too few rows.
    seen.removeAll(QString());
    QVERIFY2(seen.size() >= 12, qPrintable(seen.join(u',')));
}

// HOURLOOM_SCREENSHOTS=/some/folder renders each variant there, light and dark.
void TestMenuBarPanelContent::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    MenuBarPanelModel tracking = trackingModel();
    tracking.showLightroom = true;
    // The first name is long for a panel 260 wide and contains an ampersand, so the picture shows
    // how a row copes with both.
    tracking.albums = {QStringLiteral("Wedding – Smith & Jones, October 2024 selects"), QStringLiteral("Portraits")};
    tracking.autoAlbum = QStringLiteral("Portraits");
    tracking.bundleActive = true;
    tracking.bundleName = QStringLiteral("Client day");
    tracking.bundleElapsed = QStringLiteral("1:02:03");
    MenuBarPanelModel offline;
    offline.trackingOffBanner = true;
    offline.header.title = QStringLiteral("Tracker offline");
    offline.header.subtitle = QStringLiteral("Check Settings → Tracking.");
    Screenshots::inBothAppearances([&](const QString &scheme) {
        for (const auto &[name, model] : {std::pair{"tracking", tracking}, std::pair{"offline", offline}}) {
            // The panel is built anew inside the callback, so no widget is carried over from one
            // appearance to the next. The pair's first part ends up in the picture's name, as in
            // "content-offline".
            MenuBarPanelContent content;
            content.setModel(model);
            Screenshots::save(&content, QStringLiteral("content-") + QLatin1String(name), scheme);
        }
    });
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestMenuBarPanelContent)
#include "tst_menu_bar_panel_content.moc"
