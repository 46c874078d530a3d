/*
 * Drives the invoice sheet the way a user does, with typed fields, Return, Escape and the action
 * button, and checks the amounts shown, the files written and how the sheet closes. Presented
 * opens a sheet with a fake save dialog and a fake renderer, and logs the names suggested and the
 * paths reported. Preferences, clock and write faults have to be set up before a Presented is
 * made, because the sheet takes its number and remembered values as it comes up. Each test has its
 * own TestEnvironment.
 */
#include "invoicing/InvoiceWizardSheet.h"
#include "kit/BrandAlert.h"
#include "kit/SheetButton.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"
#include "support-ui/Screenshots.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Answers at once with a fixed path instead of showing a dialog. The sheet owns the prompt, so the
// suggested names go to a list outside it, which must outlive it.
class FakePrompt : public SavePathPrompt
{
public:
    explicit FakePrompt(QStringList *asked, std::optional<QString> answer) : m_asked(asked), m_answer(answer) {}
    std::optional<QString> ask(const QString &defaultFileName) override
    {
        *m_asked << defaultFileName;
        // Runs inside ask(), while the sheet is still waiting for its answer, so a test can act in
        // the middle of a generation.
        if (whileAsking)
            whileAsking();
        return m_answer;
    }
    std::function<void()> whileAsking; // what the user does while the save dialog is up

private:
    QStringList *m_asked;
    std::optional<QString> m_answer;
};

InvoiceWizardContext context(const QString &client = QStringLiteral("Northwind Studio"))
{
    InvoiceWizardContext c;
    c.clientName = client;
    c.clientSwatchColor = ColorToken::fixedColor(qRgb(0x30, 0xD1, 0x58));
    // 5400 seconds are 1.5 hours, so a rate of 60 gives a line of $90.00.
    c.totalSeconds = 5400;
    c.defaultProjectTitle = QStringLiteral("Brand Film");
    c.sessionNames = {QStringLiteral("Brand Film edit")};
    return c;
}

// A presented sheet, the paths it asked for and what it reported.
struct Presented
{
    // The callbacks and the prompt hold pointers into this object, so a Presented has to stay
    // where it was built.
    Presented(const TestEnvironment &env, bool renders = true, const InvoiceWizardContext &c = context())
        : sheet(c, [this](const QString &path) { generated << path; }, nullptr,
                makePrompt(env.root() + QStringLiteral("/invoice.pdf")),
                [renders](const InvoicePDFData &, const QString &path) {
                    // With renders false the file is never opened, so a failed render leaves
                    // nothing on disk. Otherwise a few bytes stand for the PDF, and success means
                    // they were written.
                    QFile file(path);
                    return renders && file.open(QIODevice::WriteOnly) && file.write("%PDF") > 0;
                })
    {
        // open() returns at once, unlike exec(), so the test goes on while the sheet is up.
        sheet.open();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    }
    std::unique_ptr<FakePrompt> makePrompt(const QString &answer)
    {
        auto made = std::make_unique<FakePrompt>(&asked, answer);
        // A raw pointer kept for setting whileAsking later; it is valid as long as the sheet keeps
        // the prompt.
        prompt = made.get();
        return made;
    }
    void type(QLineEdit *field, const QString &text)
    {
        // Selecting first makes the typed text replace the old value. The keys go through the
        // field's own input handling, which setText would skip.
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // These three are declared before the sheet because its initialiser uses them: makePrompt
    // takes the address of asked and sets prompt. Declared after it, prompt would be put back to
    // null by its own default.
    QStringList asked;
    QStringList generated;
    FakePrompt *prompt = nullptr;
    InvoiceWizardSheet sheet;
};

// A count of 6 makes the next invoice number 7. The rate is stored by project title, so it is
// found just for a sheet whose title is "Brand Film".
void seedPrefs(const TestEnvironment &env)
{
    QVERIFY(env.writeDataFile(QStringLiteral("invoice_prefs.json"),
                              R"({"invoice_count": 6, "tax": "7.25", "due_date": "Net 30",
                                  "notes": "Thank you for the collaboration!", "rates": {"Brand Film": 60}})"));
}

} // namespace

class TestInvoiceWizardSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void preloadAndLiveTotals();
    void shownAmountsAddUp_data();
    void shownAmountsAddUp();
    void returnAndEscape();
    void generatesAndCloses();
    void renderFailureKeepsTheSheet();
    void refusedArchiveCopyIsSaidAfterClosing();
    void busyWhileTheDialogIsUp();
    void numberNotReserved();
    void hiddenAndShownAgain();
    void screenshots();
};

void TestInvoiceWizardSheet::initTestCase()
{
    // German swaps the comma and the point in numbers. Every amount below is expected in dollar
    // style all the same, so a formatter that followed the default locale would fail.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
}

void TestInvoiceWizardSheet::preloadAndLiveTotals()
{
    TestEnvironment env;
    // The year in the invoice number comes from this clock, so it is set before the sheet is
    // presented.
    FakeClock clock(QDateTime(QDate(2025, 3, 4), QTime(10, 0)));
    seedPrefs(env);
    Presented p(env);
    QCOMPARE(p.sheet.numberField()->text(), QStringLiteral("INV-2025-0007"));
    QCOMPARE(p.sheet.titleField()->text(), QStringLiteral("Brand Film"));
    QCOMPARE(p.sheet.rateField()->text(), QStringLiteral("60.0"));
    QCOMPARE(p.sheet.lineTotal(), QStringLiteral("$90.00"));
    // 7.25% of $90.00 is 6.525, shown as $6.53. The total adds the rounded figures: 90.00 + 6.53 =
    // 96.53.
    QCOMPARE(p.sheet.taxRow(), QStringLiteral("7.25%  $6.53"));
    QCOMPARE(p.sheet.headerTotal(), QStringLiteral("$96.53"));
    QCOMPARE(p.sheet.totalDue(), QStringLiteral("$96.53"));
    QVERIFY(p.sheet.actionButton()->isEnabled());

    p.type(p.sheet.taxField(), QStringLiteral("8"));
    QCOMPARE(p.sheet.taxRow(), QStringLiteral("8%  $7.20"));
    // A grouping comma isn't accepted in a rate. The header total goes blank, the total due falls
    // to $0.00 and the button is disabled until the field holds a plain number again.
    p.type(p.sheet.rateField(), QStringLiteral("1,250"));
    QCOMPARE(p.sheet.headerTotal(), QString());
    QCOMPARE(p.sheet.totalDue(), QStringLiteral("$0.00"));
    QVERIFY(!p.sheet.actionButton()->isEnabled());
    p.type(p.sheet.rateField(), QStringLiteral("1250"));
    QCOMPARE(p.sheet.lineTotal(), QStringLiteral("$1,875.00"));
    // A negative tax is a number but out of range, so it blocks generating as well.
    p.type(p.sheet.taxField(), QStringLiteral("-5"));
    QVERIFY(!p.sheet.actionButton()->isEnabled());
}

void TestInvoiceWizardSheet::shownAmountsAddUp_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("taxRow");
    QTest::addColumn<QString>("total");
    // 540000 seconds are 150 hours, and 95.4635 × 150 = 14319.525, which must round up to .53.
    QTest::newRow("no tax, a half cent") << "95.4635" << qint64(540000) << "0" << "$14,319.53" << "0%" << "$14,319.53";
    // Half an hour at 45.15 is 22.575. Held as a double it can sit just under the half cent, and a
    // plain rounding would then show $22.57.
    QTest::newRow("no tax, a hair below the half cent")
        << "45.15" << qint64(1800) << "0" << "$22.58" << "0%" << "$22.58";
    // 101.01 × 0.5 = 50.505 rounds to 50.51, and 10% of that to 5.05; the total is the sum of the
    // two shown amounts, 55.56.
    QTest::newRow("both at a half cent") << "101.01" << qint64(1800) << "10" << "$50.51" << "10%  $5.05" << "$55.56";
    // A quarter of an hour at 0.05 is 0.0125, which lies below the half cent and rounds down.
    QTest::newRow("under the half cent") << "0.05" << qint64(900) << "0" << "$0.01" << "0%" << "$0.01";
}

// The line's amount, the subtotal, the tax and the total due agree to the cent.
void TestInvoiceWizardSheet::shownAmountsAddUp()
{
    QFETCH(QString, rate);
    QFETCH(qint64, seconds);
    QFETCH(QString, tax);
    TestEnvironment env;
    InvoiceWizardContext c = context();
    c.totalSeconds = seconds;
    Presented p(env, true, c);
    p.type(p.sheet.rateField(), rate);
    p.type(p.sheet.taxField(), tax);
    // The invoice has one line, so its amount and the subtotal are held to the same column.
    QTEST(p.sheet.lineTotal(), "subtotal");
    QTEST(p.sheet.subtotal(), "subtotal");
    QTEST(p.sheet.taxRow(), "taxRow");
    QTEST(p.sheet.totalDue(), "total");
}

void TestInvoiceWizardSheet::returnAndEscape()
{
    TestEnvironment env;
    Presented p(env); // no remembered rate: "0", Generate disabled
    QCOMPARE(p.sheet.rateField()->text(), QStringLiteral("0"));
    QVERIFY(!p.sheet.actionButton()->isEnabled());
    // Return acts as the button does: with the button disabled it neither asks for a path nor
    // closes the sheet.
    QTest::keyClick(p.sheet.rateField(), Qt::Key_Return);
    QVERIFY(p.asked.isEmpty());
    QVERIFY(p.sheet.isVisible());
    QTest::keyClick(p.sheet.titleField(), Qt::Key_Escape);
    QVERIFY(!p.sheet.isVisible());
    QCOMPARE(p.sheet.result(), int(QDialog::Rejected));
    QVERIFY(p.generated.isEmpty());
}

void TestInvoiceWizardSheet::generatesAndCloses()
{
    TestEnvironment env;
    FakeClock clock(QDateTime(QDate(2025, 3, 4), QTime(10, 0)));
    seedPrefs(env);
    Presented p(env);
    QTest::keyClick(p.sheet.titleField(), Qt::Key_Return);
    // The suggested name joins number and client, with the client's spaces as underscores. The
    // path reported below is the one the prompt answered, not this suggestion.
    QCOMPARE(p.asked, QStringList{QStringLiteral("INV-2025-0007_Northwind_Studio.pdf")});
    QCOMPARE(p.generated, QStringList{env.root() + QStringLiteral("/invoice.pdf")});
    QVERIFY(!p.sheet.isVisible());
    QCOMPARE(p.sheet.result(), int(QDialog::Accepted));
    const QJsonArray ledger = QJsonDocument::fromJson(env.readDataFile(QStringLiteral("invoices.json"))).array();
    QCOMPARE(ledger.size(), 1);
    // The ledger stores the rounded total that was shown, not the raw 90 + 6.525 = 96.525.
    QCOMPARE(ledger.first().toObject().value("total").toDouble(), 96.53);
}

void TestInvoiceWizardSheet::renderFailureKeepsTheSheet()
{
    TestEnvironment env;
    seedPrefs(env);
    Presented p(env, false);
    p.sheet.trigger();
    QCOMPARE(p.sheet.failure(), QStringLiteral("Couldn't render the PDF. Try again?"));
    QVERIFY(p.sheet.isVisible());
    QVERIFY(p.sheet.actionButton()->isEnabled());
    QVERIFY(p.sheet.cancelButton()->isEnabled());
    QVERIFY(p.generated.isEmpty());
    // No ledger file after a failed render shows that the entry is written after the PDF, so a
    // failure can't leave an invoice without its document.
    QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("invoices.json"))));
    p.sheet.trigger();
    QCOMPARE(p.asked.size(), 2);
    QCOMPARE(p.asked.last(), p.asked.first()); // the same number on the retry
}

void TestInvoiceWizardSheet::refusedArchiveCopyIsSaidAfterClosing()
{
    TestEnvironment env;
    seedPrefs(env);
    // Refuses just the archive copy. The invoice itself succeeds, so the sheet must close as usual
    // and report the path.
    WriteFault fault(QStringLiteral("invoice_archive"));
    Presented p(env);
    p.sheet.trigger();
    QCOMPARE(p.generated, QStringList{env.root() + QStringLiteral("/invoice.pdf")});
    QVERIFY(!p.sheet.isVisible());
    BrandAlert *alert = nullptr;
    // The alert comes up once the sheet has closed, so the event loop has to run until it is the
    // active modal window.
    QTRY_VERIFY((alert = qobject_cast<BrandAlert *>(QApplication::activeModalWidget())));
    QCOMPARE(alert->title(), QStringLiteral("Invoice generated"));
    QCOMPARE(alert->message(), QStringLiteral("The invoice was generated, but its copy couldn't be saved in "
                                              "invoice_archive: the disk refused the write."));
    QCOMPARE(alert->buttons().size(), 1);
    alert->defaultButton()->click();
    // Waits until the alert is gone, so that no modal window is left over for the next test.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestInvoiceWizardSheet::busyWhileTheDialogIsUp()
{
    TestEnvironment env;
    seedPrefs(env);
    // The render fails on purpose: the sheet stays open, so the return of its buttons can be
    // checked after the prompt.
    Presented p(env, false);
    bool checked = false;
    // A failed check in here returns from the lambda alone. The flag at its end shows that every
    // step was reached.
    p.prompt->whileAsking = [&] {
        QVERIFY(!p.sheet.cancelButton()->isEnabled());
        QVERIFY(!p.sheet.actionButton()->isEnabled());
        QCOMPARE(p.sheet.actionButton()->text(), QStringLiteral("Generating…"));
        // Escape, reject() and a second trigger() must all be ignored while a generation is under
        // way; closing now would pull the sheet from under the call that is waiting for the path.
        QTest::keyClick(&p.sheet, Qt::Key_Escape);
        p.sheet.reject();
        p.sheet.trigger();
        QVERIFY(p.sheet.isVisible());
        checked = true;
    };
    p.sheet.trigger();
    QVERIFY(checked);
    QCOMPARE(p.asked.size(), 1); // no second pass from inside the first
    QVERIFY(p.sheet.isVisible());
    QVERIFY(p.sheet.cancelButton()->isEnabled());
    QCOMPARE(p.sheet.actionButton()->text(), QStringLiteral("Generate Invoice"));
}

void TestInvoiceWizardSheet::numberNotReserved()
{
    TestEnvironment env;
    // Showing the sheet saves the raised count to reserve a number. When that write is refused,
    // the number field stays empty and the sheet says why, instead of showing a number that could
    // be given out twice.
    WriteFault fault(QStringLiteral("invoice_prefs.json"));
    Presented p(env);
    QCOMPARE(p.sheet.numberField()->text(), QString());
    QCOMPARE(p.sheet.failure(), QStringLiteral("Couldn't save invoice_prefs.json: the disk refused the write. Nothing was changed."));
}

void TestInvoiceWizardSheet::hiddenAndShownAgain()
{
    TestEnvironment env;
    FakeClock clock(QDateTime(QDate(2025, 3, 4), QTime(10, 0)));
    seedPrefs(env);
    Presented p(env);
    p.type(p.sheet.rateField(), QStringLiteral("80"));
    p.sheet.hide();
    // A second show must not count as a new presentation. Otherwise the number would move on to
    // 0008 and the remembered rate of 60 would replace the typed 80.
    p.sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.sheet));
    QCOMPARE(p.sheet.numberField()->text(), QStringLiteral("INV-2025-0007"));
    QCOMPARE(p.sheet.rateField()->text(), QStringLiteral("80"));
    QCOMPARE(p.sheet.model().form().rate, QStringLiteral("80"));
}

void TestInvoiceWizardSheet::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    FakeClock clock(QDateTime(QDate(2025, 3, 4), QTime(10, 0)));
    seedPrefs(env);
    InvoiceWizardContext c = context(QStringLiteral("Northwind Studio & Partners Creative Production Company"));
    // 43500 seconds are 12 hours and 5 minutes; at the remembered rate of 60 that comes to
    // $725.00.
    c.totalSeconds = 43500;
    Screenshots::inBothAppearances([&](const QString &scheme) {
        // A new sheet for each appearance, because the text typed below leaves this one disabled.
        Presented p(env, true, c);
        Screenshots::save(&p.sheet, QStringLiteral("invoice-wizard"), scheme);
        p.type(p.sheet.rateField(), QStringLiteral("abc"));
        Screenshots::save(&p.sheet, QStringLiteral("invoice-wizard-disabled"), scheme);
    });
}

QTEST_MAIN(TestInvoiceWizardSheet)
#include "tst_invoice_wizard_sheet.moc"
