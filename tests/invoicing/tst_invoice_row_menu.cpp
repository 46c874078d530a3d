/*
 * Checks the right-click menu of an invoice row, the list model behind the rows and the height the
 * delegate gives them. Menu tests build a record, turn it into a row with InvoiceRow::looked and
 * pass it to InvoiceContextMenu::build, then trigger actions by position and read what the
 * callbacks or the fake desktop recorded. PDF cases put real files in a temporary folder, because
 * the menu's choice depends on what is on disk. Model and delegate tests use InvoiceRow::listed
 * instead and need no folder.
 */
#include "invoicing/InvoiceContextMenu.h"
#include "invoicing/InvoiceRowDelegate.h"
#include "invoicing/InvoicesListModel.h"
#include "support/FakeDesktopActions.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// Two records with the same id are twins here, since the generation time is fixed too;
// listModelRows relies on that.
InvoiceRecord record(const QString &id, std::optional<QString> status = std::nullopt)
{
    InvoiceRecord r;
    r.id = id;
    r.generated_at = QStringLiteral("2025-03-01T10:00:00");
    r.client_name = QStringLiteral("Acme Films");
    r.total = 1200;
    r.status = status;
    return r;
}

// A failed QVERIFY returns from this helper alone: the test is marked failed, but its caller runs
// on.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Keeps one entry per action, separators included, so an index in this list is also the index to
// use with menu.actions().
QStringList layout(const QMenu &menu)
{
    QStringList items;
    for (QAction *a : menu.actions())
        items << (a->isSeparator() ? QStringLiteral("--") : a->text() + (a->isEnabled() ? "" : " (off)"));
    return items;
}

} // namespace

class TestInvoiceRowMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void markItemFollowsExactPaidTest_data();
    void markItemFollowsExactPaidTest();
    void pdfItems_data();
    void pdfItems();
    void pdfGoneAfterMenuWasBuilt();
    void listModelRows();
    void longNumberWraps();
};

void TestInvoiceRowMenu::markItemFollowsExactPaidTest_data()
{
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<QString>("first");
    QTest::newRow("paid") << std::optional<QString>("paid") << "Mark as Unpaid";
    // The status is compared with its case: "Paid" isn't "paid", so the row still counts as unpaid
    // and offers Mark as Paid.
    QTest::newRow("capital Paid") << std::optional<QString>("Paid") << "Mark as Paid";
    QTest::newRow("missing") << std::optional<QString>() << "Mark as Paid";
}

void TestInvoiceRowMenu::markItemFollowsExactPaidTest()
{
    QFETCH(std::optional<QString>, status);
    QFETCH(QString, first);
    TestEnvironment env;
    FakeDesktopActions desktop;
    QStringList calls;
    const InvoiceContextMenu::Callbacks callbacks{[&] { calls << "paid"; }, [&] { calls << "unpaid"; },
                                                  [&] { calls << "clear"; }};
    // With no parent given, the menu belongs to the test, and unique_ptr deletes it. It is
    // declared after desktop and calls, so it goes before the things its actions refer to.
    std::unique_ptr<QMenu> menu(InvoiceContextMenu::build(InvoiceRow::looked(record("A", status)), desktop, callbacks, nullptr));
    QCOMPARE(layout(*menu), QStringList({first, "--", "Open PDF (off)", "Show in Folder (off)", "--",
                                         "Clear from List"}));
    // The separators at 1 and 4 count as actions, which puts the mark item at 0 and Clear from
    // List at 5.
    menu->actions().at(0)->trigger();
    menu->actions().at(5)->trigger();
    QCOMPARE(calls, QStringList({first == "Mark as Paid" ? "paid" : "unpaid", "clear"}));
}

void TestInvoiceRowMenu::pdfItems_data()
{
    QTest::addColumn<QString>("pdfPath"); // relative to the temporary root; "" stays empty
    QTest::addColumn<QString>("archivePath");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("used"); // empty: both items disabled
    QTest::newRow("empty path, archive copy") << "" << "copy.pdf" << QStringList{"copy.pdf"} << "copy.pdf";
    QTest::newRow("saved PDF deleted, copy kept") << "gone.pdf" << "copy.pdf" << QStringList{"copy.pdf"} << "copy.pdf";
    QTest::newRow("saved PDF first") << "mine.pdf" << "copy.pdf" << QStringList{"mine.pdf", "copy.pdf"} << "mine.pdf";
    QTest::newRow("neither") << "gone.pdf" << "" << QStringList{} << "";
    // The file exists, yet both items stay disabled: being on disk isn't enough for a path to be
    // used.
    QTest::newRow("a script is no PDF") << "a.sh" << "" << QStringList{"a.sh"} << "";
}

void TestInvoiceRowMenu::pdfItems()
{
    QFETCH(QString, pdfPath);
    QFETCH(QString, archivePath);
    QFETCH(QStringList, present);
    QFETCH(QString, used);
    TestEnvironment env;
    FakeDesktopActions desktop;
    // An empty name stays an empty path. Without that case it would become the root folder with a
    // slash, which does exist.
    const auto at = [&](const QString &name) { return name.isEmpty() ? QString() : env.root() + "/" + name; };
    for (const QString &name : present)
        touch(at(name));
    InvoiceRecord r = record("A");
    r.pdf_path = at(pdfPath);
    r.archive_pdf_path = at(archivePath);
    std::unique_ptr<QMenu> menu(InvoiceContextMenu::build(InvoiceRow::looked(r), desktop, {}, nullptr));
    QAction *open = menu->actions().at(2);
    QAction *show = menu->actions().at(3);
    QCOMPARE(open->isEnabled(), !used.isEmpty());
    QCOMPARE(show->isEnabled(), !used.isEmpty());
    // Both are triggered even when disabled; QAction ignores that, so the rows with nothing to use
    // must leave both logs empty.
    open->trigger();
    show->trigger();
    const QStringList expected = used.isEmpty() ? QStringList() : QStringList{at(used)};
    QCOMPARE(desktop.opened, expected);
    QCOMPARE(desktop.shown, expected);
}

void TestInvoiceRowMenu::pdfGoneAfterMenuWasBuilt()
{
    TestEnvironment env;
    FakeDesktopActions desktop;
    InvoiceRecord r = record("A");
    r.pdf_path = env.root() + "/mine.pdf";
    r.archive_pdf_path = env.root() + "/copy.pdf";
    touch(*r.pdf_path);
    touch(*r.archive_pdf_path);
    std::unique_ptr<QMenu> menu(InvoiceContextMenu::build(InvoiceRow::looked(r), desktop, {}, nullptr));
    // The menu was built while both files existed. With the saved PDF gone, Open must fall back to
    // the copy; with the copy gone too, Show must do nothing, though its item is still enabled
    // from the build.
    QFile::remove(*r.pdf_path);
    menu->actions().at(2)->trigger(); // looks again: the copy is what is left
    QFile::remove(*r.archive_pdf_path);
    menu->actions().at(3)->trigger();
    QCOMPARE(desktop.opened, QStringList{*r.archive_pdf_path});
    QVERIFY(desktop.shown.isEmpty());
}

void TestInvoiceRowMenu::listModelRows()
{
    InvoicesListModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    const QList<InvoiceRow> rows{InvoiceRow::listed(record("A")), InvoiceRow::listed(record("B", "paid")),
                                 InvoiceRow::listed(record("A"))};
    model.setRows(rows);
    // Setting equal rows again must not reset the model, so the spy still counts one reset.
    model.setRows(rows);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowCount(), 3); // twins are all listed
    model.setSelectedKey(record("A").compoundKey());
    // Rows 0 and 2 share a key and both become selected, yet that is announced with a single
    // dataChanged. Looking the key up gives the first of the twins, row 0.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(model.rowOfKey(record("A").compoundKey()), 0);
    QVERIFY(model.index(0).data(InvoicesListModel::SelectedRole).toBool());
    QVERIFY(!model.index(1).data(InvoicesListModel::SelectedRole).toBool());
    QVERIFY(model.index(2).data(InvoicesListModel::SelectedRole).toBool());
    QCOMPARE(model.index(1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("B, Acme Films, $1,200, PAID"));
}

void TestInvoiceRowMenu::longNumberWraps()
{
    InvoicesListModel model;
    InvoiceRecord longOne = record(QStringLiteral("INV-2025-0001 for the second half of the autumn campaign"));
    longOne.client_name = QStringLiteral("A client whose name is far too long for one line of this list");
    model.setRows({InvoiceRow::listed(record("INV-2025-0001")), InvoiceRow::listed(longOne)});
    QListView view;
    InvoiceRowDelegate delegate;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(320, 400);
    view.show();
    QStyleOptionViewItem option;
    // initFrom copies the viewport's rectangle, palette and font metrics, so the view is resized
    // and shown first. Both heights are then measured at the same width, and just the text
    // differs.
    option.initFrom(view.viewport());
    option.widget = &view;
    const int shortRow = delegate.sizeHint(option, model.index(0)).height();
    const int longRow = delegate.sizeHint(option, model.index(1)).height();
    QVERIFY2(longRow > shortRow, qPrintable(QStringLiteral("%1 vs %2").arg(longRow).arg(shortRow)));
    QVERIFY(!view.grab().isNull()); // paints both rows
}

QTEST_MAIN(TestInvoiceRowMenu)
#include "tst_invoice_row_menu.moc"
