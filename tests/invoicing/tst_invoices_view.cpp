/*
 * Runs the whole invoices tab against real files in a temporary data folder. Most tests write a
 * ledger, show an InvoicesView, act through its pills, list, menus or mark and clear methods, and
 * then compare both the view's texts and the files on disk. The view reads the ledger when it is
 * shown or when data.refresh() is called, and it also follows outside changes through the watch.
 * The folder and the PDF preview are shared by all tests, so init() empties the folder and sets
 * the clock to March 20, 2025 before each one.
 */
#include "invoicing/InvoiceFilterPill.h"
#include "data/DataChangeBus.h"
#include "support/TestAppearance.h"
#include "invoicing/InvoicePreviewPane.h"
#include "invoicing/InvoicesView.h"
#include "invoicing/PdfPreview.h"
#include "style/AppAppearance.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopActions.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"
#include "support-ui/AccessibleEvents.h"
#include "support-ui/Screenshots.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTest>

namespace {

// An empty status leaves the key out, which counts as unpaid. With the default issue date and Net
// 15 the invoice is due March 16, so it is four days overdue on the test clock.
QJsonObject invoice(const QString &id, const QString &generatedAt, const QString &status = QString(),
                    const QString &issueDate = QStringLiteral("March 1, 2025"))
{
    QJsonObject o{{"id", id}, {"generated_at", generatedAt}, {"issue_date", issueDate}, {"due", "Net 15"},
                  {"client_name", "Acme Films"}, {"total", 1200}, {"tax_amt", 0}, {"notes", "keep"}};
    if (!status.isEmpty())
        o.insert("status", status);
    return o;
}

void writePdf(const QString &path, const QString &title)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    // At 72 dots per inch one painter unit is one point, so the coordinates below are those of a
    // Letter page, 612 points wide.
    writer.setResolution(72);
    // Declared after the writer so that it is destroyed first: the painter has to finish before
    // the writer closes the file.
    QPainter p(&writer);
    p.fillRect(QRect(0, 0, 612, 6), QColor("#D9A03C"));
    p.setFont(QFont(QStringLiteral("Inter"), 22, QFont::Bold));
    p.drawText(QPoint(48, 80), QStringLiteral("INVOICE"));
    p.setFont(QFont(QStringLiteral("Inter"), 11));
    p.drawText(QPoint(48, 110), title);
    for (int i = 0; i < 6; ++i)
        p.drawText(QPoint(48, 200 + 24 * i), QStringLiteral("Edit session %1 · 2.5 h · $300").arg(i + 1));
}

} // namespace

class TestInvoicesView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void emptyFolder();
    void countLine();
    void rowsAreFocusOnlyWhileTheListHasTheKeyboard();
    void markPaidAndUnpaidWriteLedgerAndLog();
    void failedMarkChangesNoRow();
    void markUnderUnpaidMovesSelection();
    void clearFromListTwice();
    void unreadableFilesAreSaid_data();
    void unreadableFilesAreSaid();
    void previewFollowsPdfOnDisk();
    void lentPreviewStartsAfreshAndComesBack();
    void paneTotalIgnoresLocale();
    void followsOutsideEditsOnlyWhileShown();
    void screenshots();

private:
    // Replaces the whole file. A view that is already showing needs data.refresh(), or time for
    // the watch, before it sees the new entries.
    void writeLedger(const QJsonArray &entries) { QVERIFY(m_env->writeDataFile("invoices.json", QJsonDocument(entries).toJson())); }

    std::unique_ptr<TestEnvironment> m_env; // one data folder: the process's watch stays on it
    std::unique_ptr<FakeClock> m_clock;
    // One for the whole run and never deleted, as the program keeps one: Qt gives back
    // only part of a QPdfView.
    PdfPreview *m_pdf = nullptr;
};

void TestInvoicesView::initTestCase()
{
    m_env = std::make_unique<TestEnvironment>();
    static PdfPreview *const kept = new PdfPreview;
    m_pdf = kept;
}

void TestInvoicesView::init()
{
    // The folder is emptied and made again under the same path, so the environment can stay and no
    // test sees another's files.
    QDir(m_env->dataDir()).removeRecursively();
    QDir().mkpath(m_env->dataDir());
    m_clock.reset(); // the old fake hands the clock back when it goes
    // Made in a second step on purpose. Assigning over the old fake would build the new one first,
    // and the old one's destructor would then undo it.
    m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
}

void TestInvoicesView::emptyFolder()
{
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    // The view is declared last so that it goes first: it uses the data, the desktop and the bus
    // until its end.
    InvoicesView view(data, desktop, changes, *m_pdf);
    view.show();
    QStringList pills;
    // The accessible name carries the count, so a reader hears both the filter and how much is in
    // it.
    for (InvoiceFilterPill *pill : view.pills())
        pills << pill->accessibleName();
    QCOMPARE(pills, QStringList({"All 0", "Unpaid 0", "Overdue 0", "Paid 0"}));
    // A reader entering the pills hears what they are for before the first pill.
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(view.pills().first())->parent();
    QVERIFY(group);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Filter invoices"));
    QCOMPARE(view.countLine(), QStringLiteral("0 invoices"));
    QCOMPARE(view.emptyText(), QStringLiteral("No invoices yet. Generate one from a project in the Projects tab."));
    QCOMPARE(view.preview()->page(), InvoicePreviewPane::Page::empty);
}

void TestInvoicesView::countLine()
{
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    // Written after the view was built and before it is shown, so finding it proves that showing
    // loads the ledger. March 10 plus 15 days is March 25, so nothing is overdue and the line has
    // no second part.
    writeLedger({invoice("A", "1", "", "March 10, 2025")});
    view.show();
    QCOMPARE(view.countLine(), QStringLiteral("1 invoice"));

    // Issued March 1 on Net 15: overdue on March 20. Issued March 10: not yet.
    writeLedger({invoice("A", "1"), invoice("B", "2"), invoice("C", "3", "", "March 10, 2025"),
                 invoice("D", "4", "paid"), invoice("E", "5", "paid")});
    // Reads the ledger now, without waiting for the watch.
    data.refresh();
    QCOMPARE(view.countLine(), QStringLiteral("5 invoices · 2 overdue"));
    view.chooseFilter(InvoicesData::Filter::unpaid);
    // A, B and C are unpaid, and A and B of them are overdue.
    QCOMPARE(view.countLine(), QStringLiteral("3 invoices · 2 overdue"));
    view.chooseFilter(InvoicesData::Filter::paid);
    QCOMPARE(view.countLine(), QStringLiteral("2 invoices"));
    QCOMPARE(view.pills().at(0)->count(), 5); // All counts everything, whatever the filter
    view.chooseFilter(InvoicesData::Filter::overdue);
    // Under Overdue the second part is left out, as it would repeat the first.
    QCOMPARE(view.countLine(), QStringLiteral("2 invoices"));
}

// The arrows on the pills move the list's current row under a reader's feet; the
// reader hears of a row only once the keyboard is in the list, and then of the
// current one last.
void TestInvoicesView::rowsAreFocusOnlyWhileTheListHasTheKeyboard()
{
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    writeLedger({invoice("A", "1"), invoice("B", "2", "paid"), invoice("C", "3", "", "March 10, 2025")});
    view.show();
    // Key clicks and focus need an active window, so the test waits for that before it gives a
    // pill the focus.
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // Done before the recorder exists, so this change of focus isn't among the events.
    view.pills().first()->setFocus(Qt::TabFocusReason);
    AccessibleEvents events;
    // Collects the rows announced as focused by the list itself; focus events from the pills are
    // left out.
    const auto listFocus = [&events, &view] {
        QList<int> rows;
        for (const AccessibleEvents::Event &event : events.of(QAccessible::Focus)) {
            if (event.object == view.list())
                rows << event.child;
        }
        return rows;
    };

    QTest::keyClick(view.pills().first(), Qt::Key_Right);
    // An arrow moves the focus to the next pill, so the following key goes to whichever widget has
    // it now. From All the three keys lead to Unpaid, Overdue and back to Unpaid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(data.filter(), InvoicesData::Filter::unpaid);
    QVERIFY(view.list()->currentIndex().isValid());
    QVERIFY(view.pills().at(1)->hasFocus());
    // The list has a current row by now, but no event may have named it while the pills had the
    // keyboard.
    QCOMPARE(listFocus(), QList<int>());

    view.list()->setFocus(Qt::TabFocusReason);
    const int current = view.list()->currentIndex().row();
    // The child of a focus event is the row number here. The current row has to be the last thing
    // announced after the list takes the focus.
    QTRY_COMPARE(events.of(QAccessible::Focus).last().child, current);
    QCOMPARE(events.of(QAccessible::Focus).last().object, view.list());

    // Unpaid lists two rows, A and C, so the key is chosen to move away from whichever one is
    // current.
    QTest::keyClick(view.list(), current == 0 ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY(view.list()->currentIndex().row() != current);
    QCOMPARE(events.of(QAccessible::Focus).last().child, view.list()->currentIndex().row());
}

void TestInvoicesView::markPaidAndUnpaidWriteLedgerAndLog()
{
    QJsonObject inv = invoice("INV-2025-0001", "2025-03-01T10:00:00");
    inv.insert("projects", QJsonArray{QJsonObject{{"name", "P"}, {"rate", 80}}});
    writeLedger({inv});
    // The invoice names project P, and sessions are logged under P itself or under its parts A and
    // B. C belongs to Q and must be left alone.
    m_env->writeDataFile("projects.json", R"({"P": ["A", "B"], "Q": ["C"]})");
    // The rows cover a missing flag, a false one, one already true and one of another project. B's
    // session is dated after the invoice, which makes no difference. The extra keys are there to
    // show that they survive the rewrite.
    m_env->writeDataFile("sessions.json", R"({"completed_projects": ["Old"], "tracker": {"v": 2}, "sessions": [
        {"project": "A", "date": "2025-01-01", "duration": 60},
        {"project": "B", "date": "2025-05-01", "duration": 60, "billed": false, "x": 1},
        {"project": "P", "date": "2025-02-01", "duration": 60, "billed": true},
        {"project": "C", "date": "2025-02-01", "duration": 60}]})");
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    view.show();

    std::unique_ptr<QMenu> menu(view.contextMenuForRow(0));
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Mark as Paid"));
    menu->actions().at(0)->trigger();
    QJsonObject entry = QJsonDocument::fromJson(m_env->readDataFile("invoices.json")).array().at(0).toObject();
    QCOMPARE(entry.value("status").toString(), QStringLiteral("paid"));
    // The paid date is the clock's today, in the same long form as the issue date.
    QCOMPARE(entry.value("paid_date").toString(), QStringLiteral("March 20, 2025"));
    // Keys that marking doesn't deal with must come through the ledger's rewrite unchanged.
    QCOMPARE(entry.value("notes").toString(), QStringLiteral("keep"));
    QCOMPARE(entry.value("tax_amt").toInt(), 0);
    QJsonObject log = QJsonDocument::fromJson(m_env->readDataFile("sessions.json")).object();
    QJsonArray rows = log.value("sessions").toArray();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rows.at(i).toObject().value("billed"), QJsonValue(true));
    // The session of the other project doesn't even gain a false flag.
    QVERIFY(!rows.at(3).toObject().contains("billed"));
    QCOMPARE(rows.at(1).toObject().value("x").toInt(), 1);
    QCOMPARE(log.value("completed_projects").toArray(), QJsonArray{"Old"});
    QCOMPARE(log.value("tracker").toObject().value("v").toInt(), 2);
    QCOMPARE(data.selected()->status, std::optional<QString>("paid")); // still selected under All

    // Unpaid clears only what was set; a row that never had the flag stays without.
    m_env->writeDataFile("sessions.json", R"({"sessions": [
        {"project": "A", "billed": true}, {"project": "B"}, {"project": "P", "billed": false}, {"project": "C", "billed": true}]})");
    // A menu's items are fixed when it is built, so a new one is needed to get Mark as Unpaid.
    menu.reset(view.contextMenuForRow(0));
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Mark as Unpaid"));
    menu->actions().at(0)->trigger();
    entry = QJsonDocument::fromJson(m_env->readDataFile("invoices.json")).array().at(0).toObject();
    QCOMPARE(entry.value("status").toString(), QStringLiteral("unpaid"));
    // The key stays with an explicit null instead of being removed.
    QVERIFY(entry.contains("paid_date") && entry.value("paid_date").isNull());
    rows = QJsonDocument::fromJson(m_env->readDataFile("sessions.json")).object().value("sessions").toArray();
    // A goes from true to false. B has no flag and gains none, P was false already, and C keeps
    // its true because the invoice doesn't cover it.
    QCOMPARE(rows.at(0).toObject().value("billed"), QJsonValue(false));
    QVERIFY(!rows.at(1).toObject().contains("billed"));
    QCOMPARE(rows.at(2).toObject().value("billed"), QJsonValue(false));
    QCOMPARE(rows.at(3).toObject().value("billed"), QJsonValue(true));
    QVERIFY(view.errorText().isEmpty());
}

void TestInvoicesView::failedMarkChangesNoRow()
{
    QJsonObject inv = invoice("A", "1");
    inv.insert("projects", QJsonArray{QJsonObject{{"name", "P"}}});
    writeLedger({inv});
    const QByteArray log = R"({"sessions": [{"project": "P"}]})";
    m_env->writeDataFile("sessions.json", log);
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    view.show();
    {
        // The fault lasts until the end of this block, so the second attempt below can write.
        WriteFault fault(QStringLiteral("invoices.json"));
        view.markPaid(data.all().first());
    }
    // Untouched to the byte: when the ledger can't be saved, no session may be marked as billed,
    // or the two files would disagree.
    QCOMPARE(m_env->readDataFile("sessions.json"), log);
    QCOMPARE(view.errorText(), QStringLiteral("Couldn't save invoices.json: the disk refused the write. Nothing was changed."));
    view.markPaid(data.all().first());
    // A mark that succeeds also takes away the error left by the last one.
    QVERIFY(view.errorText().isEmpty());
}

void TestInvoicesView::markUnderUnpaidMovesSelection()
{
    writeLedger({invoice("A", "1"), invoice("B", "2"), invoice("C", "3", "paid")});
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    view.show();
    view.chooseFilter(InvoicesData::Filter::unpaid);
    // The newest invoice comes first and is selected by default. A key is the id and the
    // generation time joined by a bar, hence "B|2".
    QCOMPARE(data.selectedKey(), std::optional<QString>("B|2"));
    view.markPaid(*data.selected());
    // B is no longer unpaid and leaves the list, so the selection moves to the row that remains.
    // Once A is marked too, nothing is selected and the pane goes back to its empty page.
    QCOMPARE(data.selectedKey(), std::optional<QString>("A|1"));
    QCOMPARE(view.list()->model()->rowCount(), 1);
    view.markPaid(*data.selected());
    QCOMPARE(data.selectedKey(), std::nullopt);
    QCOMPARE(view.emptyText(), QStringLiteral("Nothing outstanding. Nice."));
    QCOMPARE(view.preview()->page(), InvoicePreviewPane::Page::empty);
}

void TestInvoicesView::clearFromListTwice()
{
    // Written out of order on purpose. The list sorts them newest first: 0003 in row 0, 0002 in
    // row 1 and 0001 in row 2.
    writeLedger({invoice("INV-2025-0002", "2025-03-02T10:00:00"), invoice("INV-2025-0001", "2025-03-01T10:00:00"),
                 invoice("INV-2025-0003", "2025-03-03T10:00:00")});
    const QByteArray ledger = m_env->readDataFile("invoices.json");
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    view.show();
    view.list()->setCurrentIndex(view.list()->model()->index(1, 0)); // INV-2025-0002
    QCOMPARE(data.selectedKey(), std::optional<QString>("INV-2025-0002|2025-03-02T10:00:00"));

    // The menu lives until the end of this statement, which is long enough for the action to run.
    // Clearing another row leaves the selection where it is.
    std::unique_ptr<QMenu>(view.contextMenuForRow(2))->actions().at(5)->trigger(); // not the selected one
    QCOMPARE(data.selectedKey(), std::optional<QString>("INV-2025-0002|2025-03-02T10:00:00"));
    // This clears the selected row, so the selection has to move to 0003, the one left.
    std::unique_ptr<QMenu>(view.contextMenuForRow(1))->actions().at(5)->trigger();
    // Cleared invoices are remembered by key, in the order they were cleared, in a file of their
    // own. The ledger isn't touched, so clearing deletes no invoice.
    QCOMPARE(m_env->readDataFile("v2_hidden_invoices.json"),
             QByteArray(R"(["INV-2025-0001|2025-03-01T10:00:00","INV-2025-0002|2025-03-02T10:00:00"])"));
    QCOMPARE(m_env->readDataFile("invoices.json"), ledger);
    QCOMPARE(data.selectedKey(), std::optional<QString>("INV-2025-0003|2025-03-03T10:00:00"));

    // A failed write is worth another try.
    {
        WriteFault fault(QStringLiteral("v2_hidden_invoices.json"));
        view.clearFromList(*data.selected());
    }
    QCOMPARE(view.errorText(), QStringLiteral("Couldn't save v2_hidden_invoices.json: the disk refused the write. Nothing was changed."));
    // The row stays listed: an invoice goes from the list once its key has been saved.
    QCOMPARE(view.list()->model()->rowCount(), 1);
}

void TestInvoicesView::unreadableFilesAreSaid_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("rows");
    const QString ledger = QStringLiteral("invoices.json can't be read: no invoices can be listed until it's mended.");
    const QString hidden = QStringLiteral("v2_hidden_invoices.json can't be read: invoices cleared from the list "
                                          "show again until it's mended.");
    QTest::newRow("ledger not JSON") << "invoices.json" << QByteArray("[{") << ledger << 0;
    // Valid JSON isn't enough: the ledger has to be an array.
    QTest::newRow("ledger of another kind") << "invoices.json" << QByteArray("{\"A\": 1}") << ledger << 0;
    // One entry that isn't text spoils the whole hidden list. B's key is in it and readable, yet B
    // is shown, which makes two rows.
    QTest::newRow("hidden list with a number") << "v2_hidden_invoices.json" << QByteArray(R"(["B|2", 3])") << hidden
                                               << 2;
    QTest::newRow("hidden list an object") << "v2_hidden_invoices.json" << QByteArray("{}") << hidden << 2;
}

void TestInvoicesView::unreadableFilesAreSaid()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, notice);
    QFETCH(int, rows);
    QJsonObject paid = invoice("A", "1", "paid");
    paid.insert("projects", QJsonArray{QJsonObject{{"name", "P"}}});
    // The paid invoice covers P, whose session is billed, so marking it unpaid would have
    // something to change in the log if it weren't stopped.
    writeLedger({paid, invoice("B", "2")});
    const QByteArray log = R"({"sessions": [{"project": "P", "billed": true}]})";
    m_env->writeDataFile("sessions.json", log);
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    view.show();
    // Copied while the files can still be read. Once the ledger is broken the list is empty, but
    // the actions below still need records to work on.
    const QList<InvoiceRecord> shown = data.all();
    QVERIFY(view.noticeText().isEmpty());

    // The file breaks after a good first load, so the refresh has to replace the rows already
    // shown and bring up the notice.
    QVERIFY(m_env->writeDataFile(file, bytes));
    data.refresh();
    QCOMPARE(view.noticeText(), notice);
    QCOMPARE(view.list()->model()->rowCount(), rows);
    if (rows == 0) // the usual empty text stays, under the notice
        QCOMPARE(view.emptyText(), QStringLiteral("No invoices yet. Generate one from a project in the Projects tab."));

    // Every action that needs the file stops and says which file, writing nothing.
    const QString message = QStringLiteral("Couldn't read %1. Nothing was changed.").arg(file);
    for (const InvoiceRecord &record : shown) {
        if (file == QStringLiteral("invoices.json")) {
            view.markPaid(record);
            QCOMPARE(view.errorText(), message);
            view.markUnpaid(record);
        } else {
            view.clearFromList(record);
        }
        QCOMPARE(view.errorText(), message);
    }
    // The unreadable file is kept byte for byte, so whatever it holds can still be mended by hand.
    QCOMPARE(m_env->readDataFile(file), bytes);
    QCOMPARE(m_env->readDataFile("sessions.json"), log);
}

void TestInvoicesView::previewFollowsPdfOnDisk()
{
    const QString copy = m_env->root() + "/copy.pdf";
    writePdf(copy, "copy");
    QJsonObject inv = invoice("A", "1");
    // The saved PDF doesn't exist, so the preview has to fall back to the archive copy.
    inv.insert("pdf_path", m_env->root() + "/gone.pdf");
    inv.insert("archive_pdf_path", copy);
    // B has no PDF path at all. Its lower generation time puts it second, so A is selected when
    // the view comes up.
    writeLedger({inv, invoice("B", "0")});
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    view.show();
    PdfPreview *pdf = view.preview()->pdfPreview();
    QCOMPARE(view.preview()->page(), InvoicePreviewPane::Page::pdf);
    QCOMPARE(pdf->shownPath(), QFileInfo(copy).absoluteFilePath());
    QCOMPARE(pdf->pdf()->pageCount(), 1);
    const int loads = pdf->loads();
    writeLedger({inv, invoice("B", "0", "paid")}); // a refresh that rebuilds the pane
    // B's status has changed, so this refresh brings new data, but the document on show is the
    // same. An equal load count means it wasn't read again, so the reader keeps their place.
    data.refresh();
    QCOMPARE(pdf->loads(), loads);

    data.setSelectedKey(QStringLiteral("B|0"));
    QCOMPARE(view.preview()->page(), InvoicePreviewPane::Page::missingPdf);
    QFile::remove(copy);
    // Selecting A again looks at the disk afresh. The copy shown a moment ago is gone, and the
    // pane must say so instead of showing the old document.
    data.setSelectedKey(QStringLiteral("A|1"));
    QCOMPARE(view.preview()->page(), InvoicePreviewPane::Page::missingPdf);
}

// A screen that goes gives the lent preview back without deleting it; the next one
// shows no document until a row is selected.
void TestInvoicesView::lentPreviewStartsAfreshAndComesBack()
{
    const QString copy = m_env->root() + "/A.pdf";
    writePdf(copy, "A");
    QJsonObject inv = invoice("A", "1");
    inv.insert("pdf_path", copy);
    writeLedger({inv});
    FakeDesktopActions desktop;
    DataChangeBus changes;
    {
        // The view dies at the end of this block, before its data, and has to let go of the
        // preview; as a child widget it would be deleted along with it.
        InvoicesData data;
        InvoicesView view(data, desktop, changes, *m_pdf);
        view.show();
        QCOMPARE(view.preview()->pdfPreview(), m_pdf);
        QCOMPARE(m_pdf->shownPath(), QFileInfo(copy).absoluteFilePath());
    }
    QCOMPARE(m_pdf->parentWidget(), nullptr); // still there, back with no parent
    InvoicesData data;
    QCOMPARE(m_pdf->shownPath(), QFileInfo(copy).absoluteFilePath());
    // The old document is still loaded up to this point. Building the view takes the preview over
    // and clears it, before anything has been shown or selected.
    InvoicesView view(data, desktop, changes, *m_pdf);
    QCOMPARE(m_pdf->shownPath(), QString());
    QCOMPARE(m_pdf->pdf()->pageCount(), 0);
    QVERIFY(view.preview()->isAncestorOf(m_pdf));
}

void TestInvoicesView::paneTotalIgnoresLocale()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QJsonObject cents = invoice("B", "1", "paid");
    // Not a whole amount, so the header keeps the cents after rounding and shows $100.00, in
    // dollar style despite the German locale.
    cents.insert("total", 99.999);
    cents.insert("paid_date", "March 5, 2025");
    writeLedger({invoice("A", "2"), cents});
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    view.show();
    // A has the later generation time and is selected first. Due March 16 and seen on March 20, it
    // is four days over.
    QCOMPARE(view.preview()->headerText(), QStringLiteral("A · Acme Films · $1,200 · Overdue · 4 days"));
    data.setSelectedKey(QStringLiteral("B|1"));
    QCOMPARE(view.preview()->headerText(), QStringLiteral("B · Acme Films · $100.00 · Paid March 5, 2025"));
    QLocale::setDefault(before);
}

void TestInvoicesView::followsOutsideEditsOnlyWhileShown()
{
    writeLedger({invoice("A", "1")});
    InvoicesData data;
    FakeDesktopActions desktop;
    DataChangeBus changes;
    InvoicesView view(data, desktop, changes, *m_pdf);
    // Subscribed after the view: it hears each batch once the view has had its turn.
    int batches = 0;
    QObject probe;
    changes.subscribe(&probe, [&batches] { ++batches; });
    view.show();
    QCOMPARE(data.all().size(), 1);
    // No refresh is called here: the change has to arrive through the watch on the folder and the
    // bus, hence the wait.
    writeLedger({invoice("A", "1"), invoice("B", "2")});
    QTRY_COMPARE_WITH_TIMEOUT(data.all().size(), 2, 3000);

    view.chooseFilter(InvoicesData::Filter::paid);
    // From here on the view must leave batches alone. The filter set above is there to show that
    // it is reset later.
    view.hide();
    const int before = batches;
    writeLedger({invoice("A", "1"), invoice("B", "2"), invoice("C", "3")});
    // Any batch delivered from now on finds C on disk; a refresh would list it.
    QTRY_VERIFY(batches > before);
    // The probe's count has risen, so the batch was delivered, and the hidden view still has its
    // two old rows.
    QCOMPARE(data.all().size(), 2);
    view.show();
    // Showing the view again starts over: it reads the ledger, goes back to All and selects the
    // newest invoice, C.
    QCOMPARE(data.filter(), InvoicesData::Filter::all);
    QCOMPARE(data.selectedKey(), std::optional<QString>("C|3"));
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the tab there, light and dark, at the
// window's first size and at its minimum.
void TestInvoicesView::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    const QStringList clients{"Acme Films", "Northwind Studio", "Blue Harbor Weddings", "Lumen & Co.",
                              "Kestrel Records", "A very long client name that will not fit on one line"};
    QJsonArray ledger;
    // A mix of states and amounts: every third invoice is paid, and every fourth has cents. Net 15
    // on March 20 makes 1, 2 and 4 overdue; number 5, issued March 5, is due that very day and
    // isn't.
    for (int i = 1; i <= 12; ++i) {
        const QString id = QStringLiteral("INV-2025-%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString pdf = m_env->root() + "/" + id + ".pdf";
        writePdf(pdf, id + " · " + clients.at(i % clients.size()));
        // The day is padded to two digits, so the times also sort correctly as text: 02 comes
        // before 10.
        QJsonObject o = invoice(id, QStringLiteral("2025-03-%1T10:00:00").arg(i, 2, 10, QLatin1Char('0')),
                                i % 3 == 0 ? "paid" : "", QStringLiteral("March %1, 2025").arg(i));
        o.insert("client_name", clients.at(i % clients.size()));
        o.insert("total", i % 4 == 0 ? 1234.5 : 400.0 * i);
        o.insert("pdf_path", pdf);
        if (i % 3 == 0)
            o.insert("paid_date", "March 18, 2025");
        ledger.append(o);
    }
    writeLedger(ledger);
    // The whole program's appearance, which stock parts (scroll bars) follow too.
    Screenshots::inBothAppearances([&](const QString &scheme) {
        for (const QSize size : Screenshots::paneSizes()) {
            // Data and view are new for each size, and the scope ends them before the next view
            // borrows the same preview.
            InvoicesData data;
            FakeDesktopActions desktop;
            DataChangeBus changes;
            InvoicesView view(data, desktop, changes, *m_pdf);
            view.resize(size);
            view.show();
            // Lets the event loop run for a moment, so that pending layout and painting are done
            // before the picture is taken.
            QTest::qWait(80);
            Screenshots::save(&view, QStringLiteral("invoices-%1x%2").arg(size.width()).arg(size.height()), scheme);
        }
    });
}

QTEST_MAIN(TestInvoicesView)
#include "tst_invoices_view.moc"
