/*
 * Raises the program's alerts through the code that shows them and checks texts, buttons, default,
 * cancel, modality and width against a table. The data row's tag picks the scene in trigger(),
 * which builds it, sets off the alert and hands over to readAndDismiss(). That function waits for
 * the alert, copies what it shows into a Seen and answers with Escape while the scene's objects
 * are still alive. The comparisons in alerts() therefore work on a copy, after the widgets are
 * gone. A second test builds an alert by hand to cover what the table leaves out: Return pressing
 * the default button, and markup staying plain text.
 */
#include "archive/ArchiveView.h"
#include "clients/SettingsClientsTab.h"
#include "dashboard/DashboardFixture.h"
#include "data/DataChangeBus.h"
#include "kit/BrandAlert.h"
#include "kit/ProjectInspectBus.h"
#include "kit/SheetButton.h"
#include "kit/TabSwitchBus.h"
#include "migration/V1MigrationAlerts.h"
#include "migration/V1MigrationTexts.h"
#include "models/ArchiveData.h"
#include "support/InPlaceLogs.h"
#include "projects/BoardSheetOpener.h"
#include "projects/ProjectsView.h"
#include "shell/AppRelocator.h"
#include "shell/FeedUpdater.h"
#include "support-ui/FakeBoardSheets.h"
#include "support-ui/LookAudit.h"
#include "support-ui/Screenshots.h"
#include "support/BoardFixture.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// What an alert showed, read while it was up.
struct Seen
{
    QString windowTitle;
    QString title;
    QString message;
    QStringList buttons;
    // Empty when the alert has no such button, and the same holds for escapeButton, so a missing
    // one shows up as a failed comparison.
    QString defaultButton;
    QString escapeButton;
    QStringList destructive; // buttons drawn as destructive
    Qt::WindowModality modality = Qt::NonModal;
    // Whether the alert has a parent widget; alerts() derives the modality it expects from the
    // same answer.
    bool hasWindow = false;
    int width = 0;
    // What LookAudit::cutLabels() reports for the alert; alerts() wants it empty.
    QStringList cut;
};

// Returns the first visible alert among the top-level widgets, or null. Hidden ones are passed
// over, so an alert that is answered but not yet deleted does not count as shown. Both the wait in
// readAndDismiss() and the last check of alerts() depend on that.
BrandAlert *shownAlert()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *alert = qobject_cast<BrandAlert *>(widget); alert && alert->isVisible())
            return alert;
    return nullptr;
}

// Copies everything by value, because the alert may be deleted as soon as it is answered.
Seen read(BrandAlert *alert)
{
    Seen seen;
    seen.windowTitle = alert->windowTitle();
    seen.title = alert->title();
    seen.message = alert->message();
    for (QPushButton *button : alert->buttons()) {
        seen.buttons << button->text();
        // Relies on the kit making an alert's buttons as SheetButtons, since the cast itself
        // checks nothing.
        if (static_cast<SheetButton *>(button)->kind() == SheetButton::Kind::Destructive)
            seen.destructive << button->text();
    }
    seen.defaultButton = alert->defaultButton() ? alert->defaultButton()->text() : QString();
    seen.escapeButton = alert->escapeButton() ? alert->escapeButton()->text() : QString();
    seen.modality = alert->windowModality();
    seen.hasWindow = alert->parentWidget() != nullptr;
    seen.width = alert->width();
    seen.cut = LookAudit::cutLabels(alert);
    // With no screenshot folder set nothing is saved. The file is named after the data row:
    // "client delete" becomes "alert-client-delete".
    if (!Screenshots::folder().isEmpty())
        Screenshots::save(alert, u"alert-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'),
                          u"light"_s);
    return seen;
}

// Reads the alert, then answers it with Escape, as a user who changed their mind.
Seen readAndDismiss()
{
    BrandAlert *alert = nullptr;
    // The condition also stores the alert it found, so the pointer is set once the wait succeeds.
    // After 3 seconds without an alert a blank Seen goes back, and alerts() fails on it, at the
    // latest on the window title.
    if (!QTest::qWaitFor([&] { return (alert = shownAlert()) != nullptr; }, 3000))
        return {};
    // Gives pending layout and paint events time to run before the width and the cut labels are
    // measured.
    QTest::qWait(20);
    const Seen seen = read(alert);
    QTest::keyClick(alert, Qt::Key_Escape);
    return seen;
}

}

// Every alert of the program is the kit's alert, with its own texts, order of
// buttons, default and cancel.
class TestEveryAlert : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void alerts_data();
    void alerts();
    void returnPressesTheDefaultAndTextsStayPlain();

private:
    static Seen trigger(const QString &which, TestEnvironment &env);
};

// Builds the scene named by the data row and returns what its alert showed. The scenes live on
// this function's stack, so a branch has to finish readAndDismiss() before it returns; otherwise
// the views would be destroyed under an open alert. A name without a branch gives a blank Seen.
Seen TestEveryAlert::trigger(const QString &which, TestEnvironment &env)
{
    QWidget window;
    window.resize(980, 640);
    if (which == u"board session delete") {
        // The session is written to the log before the view is made, so that "Reel" exists when
        // its deletion is asked for.
        BoardFixture::writeLog(env, {BoardFixture::row(u"Reel"_s, u"2024-05-01"_s, {}, 3725)});
        DataChangeBus changes;
        FakeBoardSheets sheets;
        ProjectInspectBus bus;
        ProjectsView view(changes, sheets, bus);
        view.show();
        QCoreApplication::processEvents();
        view.sheets()->deleteSession(u"Reel"_s);
        return readAndDismiss();
    }
    if (which == u"archive session delete") {
        BoardFixture::writeLog(env, {BoardFixture::row(u"Reel"_s, u"2024-05-01"_s, {}, 3725)});
        InPlaceLogs logs;
        ArchiveData data(logs);
        DataChangeBus changes;
        TabSwitchBus tabs;
        ArchiveView view(data, changes, tabs);
        view.show();
        // group() gives null until the session has been loaded, and its result is dereferenced
        // just below, so the wait has to succeed first.
        if (!QTest::qWaitFor([&] { return data.group(u"Reel"_s) != nullptr; }))
            return {};
        view.askToDelete(*data.group(u"Reel"_s));
        return readAndDismiss();
    }
    if (which == u"client delete") {
        // The file maps a client's name to the list of its projects, empty here.
        env.writeDataFile(u"clients.json"_s, R"({"Acme":[]})");
        DataChangeBus changes;
        SettingsClientsTab tab(changes);
        tab.show();
        tab.presentDelete(u"Acme"_s);
        return readAndDismiss();
    }
    if (which == u"first-generation offer" || which == u"first-generation result") {
        window.show();
        BrandAlert *alert = which == u"first-generation offer"
            ? V1MigrationAlerts::offer(&window, u"/opt/Hourloom/Hourloom.AppImage"_s)
            : V1MigrationAlerts::result(&window, u"Hourloom 1.x moved to Trash."_s);
        // present() does not wait for an answer, so the alert can be read and dismissed by the
        // next call.
        alert->present();
        return readAndDismiss();
    }
    if (which == u"first-generation result alone") {
        V1MigrationAlerts::showResultAlone(u"Hourloom 1.x moved to Trash."_s);
        return readAndDismiss();
    }
    if (which == u"relocation") {
        QTemporaryDir elsewhere;
        // An AppImage finds its own path in the APPIMAGE variable. An empty file in a temporary
        // folder is enough to play the image that runs outside the applications folder.
        const QString image = elsewhere.filePath(u"Hourloom.AppImage"_s);
        QFile(image).open(QIODevice::WriteOnly);
        qputenv("APPIMAGE", image.toUtf8());
        Seen seen;
        // Queued before the call below, because that call blocks until the alert is answered. The
        // timer fires inside its event loop and gives the answer; without it the test would hang.
        QTimer::singleShot(0, [&seen] { seen = readAndDismiss(); });
        AppRelocator::offerToMoveToApplicationsIfNeeded(); // asks and waits for the answer
        // The variable belongs to the whole process, so it is cleared before the next row runs.
        qunsetenv("APPIMAGE");
        return seen;
    }
    if (which == u"updater") {
        QTemporaryDir folder;
        const QString feed = folder.filePath(u"feed.json"_s);
        QFile file(feed);
        file.open(QIODevice::WriteOnly);
        // The feed is a local file, so no network is needed, and 99.0.0 is high enough to count as
        // newer than the running program.
        file.write(R"({"version": "99.0.0", "url": "https://example.com/Hourloom.AppImage"})");
        // Closing flushes the text to disk before the updater reads it.
        file.close();
        FeedUpdater updater{QUrl::fromLocalFile(feed)};
        updater.checkForUpdates();
        return readAndDismiss();
    }
    if (which == u"dashboard hint") {
        DashboardFixture f;
        // 11650 seconds are 3 h 14 min 10 s, which the expected title gives as "3h 14m today.";
        // the period set next supplies the "today".
        f.figures.summary.total = 11650;
        f.data->setPeriod(Period::today);
        auto view = f.makeView();
        view->show();
        f.settle();
        return readAndDismiss();
    }
    return {};
}

// A row's name is also the key trigger() looks for, so the two must be changed together. Values
// are streamed in the order the columns are added here.
void TestEveryAlert::alerts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("messageStart");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("escapeButton");
    QTest::addColumn<QStringList>("destructive");
    QTest::addColumn<bool>("hasWindow");

    // Shared by the three deletions. Cancel is both default and escape button in those rows, so
    // neither Return nor Escape deletes anything.
    const QStringList cancelDelete{u"Cancel"_s, u"Delete"_s};
    QTest::newRow("board session delete") << u"Delete this session?"_s << u"\u201CReel\u201D and every log under it"_s
                                          << cancelDelete << u"Cancel"_s << u"Cancel"_s << QStringList{u"Delete"_s}
                                          << true;
    QTest::newRow("archive session delete") << u"Delete this session?"_s << u"\u201CReel\u201D and every log under it"_s
                                            << cancelDelete << u"Cancel"_s << u"Cancel"_s << QStringList{u"Delete"_s}
                                            << true;
    QTest::newRow("client delete") << u"Delete this client?"_s << u"\u201C" "Acme\u201D will be removed"_s
                                   << cancelDelete << u"Cancel"_s << u"Cancel"_s << QStringList{u"Delete"_s} << true;
    QTest::newRow("first-generation offer") << V1MigrationTexts::offerTitle() << u"Hourloom 1.x is installed"_s
                                            << QStringList{u"Cancel"_s, u"OK"_s} << u"OK"_s << u"Cancel"_s
                                            << QStringList() << true;
    // With a single button, OK has to serve as both the default and the escape button.
    QTest::newRow("first-generation result") << V1MigrationTexts::resultTitle() << u"Hourloom 1.x moved to Trash."_s
                                             << QStringList{u"OK"_s} << u"OK"_s << u"OK"_s << QStringList() << true;
    QTest::newRow("first-generation result alone") << V1MigrationTexts::resultTitle()
                                                   << u"Hourloom 1.x moved to Trash."_s << QStringList{u"OK"_s}
                                                   << u"OK"_s << u"OK"_s << QStringList() << false;
    QTest::newRow("relocation") << AppRelocator::kMoveMessage << QString()
                                << QStringList{AppRelocator::kMoveButton, AppRelocator::kNotNowButton}
                                << AppRelocator::kMoveButton << AppRelocator::kNotNowButton << QStringList() << false;
    QTest::newRow("updater") << u"Hourloom 99.0.0 is available"_s << u"You have "_s
                             << QStringList{u"Download"_s, u"Later"_s} << u"Download"_s << u"Later"_s << QStringList()
                             << false;
    QTest::newRow("dashboard hint") << u"3h 14m today."_s << u"That number has shape."_s << QStringList{u"Got it"_s}
                                    << u"Got it"_s << u"Got it"_s << QStringList() << true;
}

void TestEveryAlert::alerts()
{
    QFETCH(QString, title);
    QFETCH(QString, messageStart);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    QFETCH(QString, escapeButton);
    QFETCH(QStringList, destructive);
    QFETCH(bool, hasWindow);
    TestEnvironment env;
    const Seen seen = trigger(QString::fromLatin1(QTest::currentDataTag()), env);
    QCOMPARE(seen.title, title);
    // Comparing just the start leaves room for text that varies, such as what follows "You have "
    // in the updater's message.
    QVERIFY2(seen.message.startsWith(messageStart), qPrintable(seen.message));
    QCOMPARE(seen.windowTitle, u"Hourloom"_s);
    QCOMPARE(seen.buttons, buttons);
    QCOMPARE(seen.defaultButton, defaultButton);
    QCOMPARE(seen.escapeButton, escapeButton);
    QCOMPARE(seen.destructive, destructive);
    QCOMPARE(seen.hasWindow, hasWindow);
    // An alert that belongs to a window blocks that window; one without a parent blocks the whole
    // application.
    QCOMPARE(seen.modality, hasWindow ? Qt::WindowModal : Qt::ApplicationModal);
    QVERIFY(seen.width >= 400); // sentences, not a column of words
    QVERIFY2(seen.cut.isEmpty(), qPrintable(seen.cut.join(u'\n')));
    // Waits for the alert to go, since one left on screen could be picked up by shownAlert() in
    // the next row.
    QTRY_VERIFY(!shownAlert());
}

// Covers the accepting path that alerts() does not take, with markup in both texts to show that it
// is not interpreted.
void TestEveryAlert::returnPressesTheDefaultAndTextsStayPlain()
{
    QWidget window;
    window.show();
    // Made on the heap because the alert deletes itself once answered, as the last check confirms.
    auto *alert = new BrandAlert(u"<b>Delete</b> this?"_s, u"\u201C<i>Reel</i>\u201D\nsecond line"_s, &window);
    alert->addButton(u"Cancel"_s, BrandAlert::Role::Cancel);
    QPushButton *remove = alert->addButton(u"Delete"_s, BrandAlert::Role::Destructive);
    // A destructive button is made the default on purpose here, so that Return has a click to
    // count.
    alert->setDefaultButton(remove);
    int removed = 0;
    connect(remove, &QPushButton::clicked, [&removed] { ++removed; });
    // Turns null by itself when the alert is deleted, which a plain pointer could not tell.
    QPointer<BrandAlert> guard(alert);
    alert->present();
    QVERIFY(QTest::qWaitForWindowExposed(alert));
    // A QLabel left to guess the format would render the tags as bold and italic. As plain text
    // they appear as typed, which matters for names chosen by users.
    for (QLabel *label : alert->findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QTest::keyClick(alert, Qt::Key_Return);
    // These reads come before the wait below, which lets the event loop run and the alert be
    // deleted.
    QCOMPARE(removed, 1);
    QCOMPARE(alert->clickedButton(), remove);
    QVERIFY(alert->accepted());
    QTRY_VERIFY(guard.isNull()); // gone once answered
}

QTEST_MAIN(TestEveryAlert)
#include "tst_every_alert.moc"
