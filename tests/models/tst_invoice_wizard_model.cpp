/*
 * Checks how an invoice wizard's model fills its form, reads numbers, works out the money and
 * decides when an invoice may be generated. Tests of stored values write invoice_prefs.json into a
 * TestEnvironment, build a model, call preload() and then compare the form or the file. Tests of
 * reading and figures skip preload() and set form fields directly, partly under a German locale.
 * State passes from one model to the next only through the prefs file, which also holds the
 * invoice counter.
 */
#include "models/InvoiceWizardModel.h"
#include "support/FakeClock.h"
#include "support/LocaleOverride.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The default 5400 seconds are 1.5 hours, and the default title is the key under which the rate
// tests store their rates.
InvoiceWizardContext context(qint64 seconds = 5400, const QString &title = QStringLiteral("Brand Film"))
{
    InvoiceWizardContext c;
    c.clientName = QStringLiteral("Acme");
    c.totalSeconds = seconds;
    c.defaultProjectTitle = title;
    c.sessionNames = {QStringLiteral("A")};
    return c;
}

// Parses the file anew on each call, so a test sees what the model has just written. Content that
// is not a JSON object gives an empty object, from which a count reads as 0.
QJsonObject prefs(const TestEnvironment &env)
{
    return QJsonDocument::fromJson(env.readDataFile(QStringLiteral("invoice_prefs.json"))).object();
}


} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table for
// the slot of the same name.
class TestInvoiceWizardModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbersFromTheCounter();
    void counterThatCannotBeWritten();
    void defaultsFromPrefs();
    void rememberedRate_data();
    void rememberedRate();
    void strictReading_data();
    void strictReading();
    void figures_data();
    void figures();
    void generateNeedsTitleRateAndTax_data();
    void generateNeedsTitleRateAndTax();
    void billedTime();
    void preloadRunsOnce();
};

void TestInvoiceWizardModel::numbersFromTheCounter()
{
    // Built before any model, and so destroyed after them.
    TestEnvironment env;
    FakeClock clock(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
    // There is no count yet, so numbering must start at 1. The unrelated name is there to show
    // that storing the count keeps the other keys.
    QVERIFY(env.writeDataFile(QStringLiteral("invoice_prefs.json"), R"({"your_name": "Mara"})"));
    QStringList numbers;
    for (int i = 0; i < 3; ++i) {
        // Each pass needs a new model, because one model takes a number only once however often
        // preload() is called.
        InvoiceWizardModel model(context(), QDate(2025, 3, 4));
        model.preload();
        numbers << model.form().invoiceNumber;
        QVERIFY(!model.saveError());
    }
    QCOMPARE(numbers, (QStringList{"INV-2025-0001", "INV-2025-0002", "INV-2025-0003"}));
    // The file holds the last number handed out, not the next one: after INV-2025-0003 it is 3.
    QCOMPARE(prefs(env).value("invoice_count").toInt(), 3);
    QCOMPARE(prefs(env).value("your_name").toString(), QStringLiteral("Mara"));
}

void TestInvoiceWizardModel::counterThatCannotBeWritten()
{
    TestEnvironment env;
    {
        // The inner block ends the fault before the second half, which needs a prefs file on disk.
        WriteFault fault(QStringLiteral("invoice_prefs.json"));
        InvoiceWizardModel model(context(), QDate(2025, 3, 4));
        model.preload();
        // A number is shown only once its count is stored. Otherwise the next model would read the
        // old count and hand out the same number again.
        QCOMPARE(model.form().invoiceNumber, QString());
        QCOMPARE(model.saveError().value_or(QString()), QStringLiteral("Couldn't save invoice_prefs.json: the disk refused the write. Nothing was changed."));
        // The user may type one; the rest of the form is filled as usual.
        model.form().invoiceNumber = QStringLiteral("INV-7");
        QCOMPARE(model.form().projectTitle, QStringLiteral("Brand Film"));
    }
    // The refused write must not leave an empty or partial file behind.
    QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("invoice_prefs.json"))));

    // A prefs file that cannot be used is never written over, so no number either.
    QVERIFY(env.writeDataFile(QStringLiteral("invoice_prefs.json"), "{broken"));
    InvoiceWizardModel model(context(), QDate(2025, 3, 4));
    model.preload();
    QCOMPARE(model.form().invoiceNumber, QString());
    // Compares raw bytes, since the content cannot be parsed.
    QCOMPARE(env.readDataFile(QStringLiteral("invoice_prefs.json")), QByteArray("{broken"));
}

void TestInvoiceWizardModel::defaultsFromPrefs()
{
    TestEnvironment env;
    {
        // With no prefs file the model falls back to its own defaults. The rate of 0 keeps
        // canGenerate() false until the user types one.
        InvoiceWizardModel model(context(), QDate(2025, 3, 4));
        model.preload();
        QCOMPARE(model.form().dueTerms, QStringLiteral("Net 15"));
        QCOMPARE(model.form().taxPct, QStringLiteral("0"));
        QCOMPARE(model.form().notes, QString());
        QCOMPARE(model.form().rate, QStringLiteral("0"));
        QCOMPARE(model.form().issueDate, QDate(2025, 3, 4));
    }
    // Carries a client name that differs from the context's. The context must win, so the wizard
    // still shows Acme.
    QVERIFY(env.writeDataFile(QStringLiteral("invoice_prefs.json"),
                              R"({"due_date": "Net 30", "tax": "8.25", "notes": "Thanks!",
                                  "client_name": "Other", "client_email": "x@y"})"));
    InvoiceWizardModel model(context(), QDate(2025, 3, 4));
    model.preload();
    QCOMPARE(model.form().dueTerms, QStringLiteral("Net 30"));
    QCOMPARE(model.form().taxPct, QStringLiteral("8.25"));
    QCOMPARE(model.form().notes, QStringLiteral("Thanks!"));
    // The prefs have no details entry, so the built-in sentence is used.
    QCOMPARE(model.form().details, QStringLiteral("Project work delivered per agreement."));
    QCOMPARE(model.context().clientName, QStringLiteral("Acme"));
}

void TestInvoiceWizardModel::rememberedRate_data()
{
    // The first column is spliced unparsed into the prefs as the value of "rates"; the second is
    // the text expected in the form.
    QTest::addColumn<QByteArray>("rates");
    QTest::addColumn<QString>("rate");
    // A JSON number gets a decimal part even when whole, so 75 becomes "75.0".
    QTest::newRow("whole number") << QByteArray(R"({"Brand Film": 75})") << "75.0";
    QTest::newRow("text") << QByteArray(R"({"Brand Film": "62.5"})") << "62.5";
    QTest::newRow("huge") << QByteArray(R"({"Brand Film": 1e16})") << "1e+16";
    // Zero, negative and unreadable rates all end as "0", the same text as when no rate is
    // remembered.
    QTest::newRow("zero") << QByteArray(R"({"Brand Film": 0})") << "0";
    QTest::newRow("negative") << QByteArray(R"({"Brand Film": -3})") << "0";
    QTest::newRow("unreadable text") << QByteArray(R"({"Brand Film": "75 "})") << "0";
    // The title is matched exactly: a difference in case or a trailing blank finds no rate.
    QTest::newRow("other case") << QByteArray(R"({"brand film": 75})") << "0";
    QTest::newRow("trailing blank") << QByteArray(R"({"Brand Film ": 75})") << "0";
    QTest::newRow("not an object") << QByteArray(R"([75])") << "0";
}

void TestInvoiceWizardModel::rememberedRate()
{
    QFETCH(QByteArray, rates);
    QFETCH(QString, rate);
    TestEnvironment env;
    // The reading and money rules must not follow the user's locale.
    LocaleOverride german("de_DE");
    REQUIRE_LOCALE(german);
    QVERIFY(env.writeDataFile(QStringLiteral("invoice_prefs.json"), "{\"rates\": " + rates + "}"));
    // The context's title, Brand Film, picks the entry from the rates.
    InvoiceWizardModel model(context(), QDate(2025, 3, 4));
    model.preload();
    QCOMPARE(model.form().rate, rate);
}

void TestInvoiceWizardModel::strictReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    // Unreadable rows carry 0.0 as a filler; the number read is compared only when readable is
    // true.
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "1250" << true << 1250.0;
    QTest::newRow("decimal") << "75.5" << true << 75.5;
    QTest::newRow("exponent") << "7.5e1" << true << 75.0;
    QTest::newRow("plus") << "+75" << true << 75.0;
    QTest::newRow("minus") << "-5" << true << -5.0;
    // Under German rules this would be 1.25 and the next row 75.5, so refusing both shows that the
    // locale is ignored.
    QTest::newRow("grouped") << "1,250" << false << 0.0;
    QTest::newRow("comma decimal") << "75,5" << false << 0.0;
    QTest::newRow("leading blank") << " 75" << false << 0.0;
    QTest::newRow("trailing blank") << "75 " << false << 0.0;
    QTest::newRow("dollar") << "$75" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    // Beyond the largest double, about 1.8e308, so it is refused instead of becoming infinity.
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("two signs") << "+-5" << false << 0.0;
    QTest::newRow("sign alone") << "+" << false << 0.0;
    QTest::newRow("other digits") << QString::fromUtf8("٧٥") << false << 0.0;
}

void TestInvoiceWizardModel::strictReading()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    LocaleOverride german("de_DE");
    REQUIRE_LOCALE(german);
    const std::optional<double> read = InvoiceWizardModel::readNumber(text);
    QCOMPARE(read.has_value(), readable);
    if (readable)
        QCOMPARE(*read, value);

    // Without preload() the title and rate are set by hand, and the tax stays as a new form has
    // it.
    InvoiceWizardModel model(context(), QDate(2025, 3, 4));
    model.form().projectTitle = QStringLiteral("Brand Film");
    model.form().rate = text;
    // Readable is not enough: "-5" reads as -5 but is no usable rate.
    QCOMPARE(model.canGenerate(), readable && value > 0);
}

void TestInvoiceWizardModel::figures_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("taxAmount");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("taxRow");
    // 5400 seconds at 60 an hour make 90.00, and 7.25% of that is 6.525. Rounding the half away
    // from zero gives 6.53, where rounding to even would give 6.52; the total is 96.53.
    QTest::newRow("half away from zero") << qint64(5400) << "60" << "7.25" << 90.0 << 6.53 << 96.53
                                         << "7.25%  $6.53";
    QTest::newRow("whole percent") << qint64(5400) << "60" << "8" << 90.0 << 7.2 << 97.2 << "8%  $7.20";
    // The percentage decides whether the row shows an amount, not the amount itself: 8% of nothing
    // still prints $0.00.
    QTest::newRow("no time") << qint64(0) << "60" << "8" << 0.0 << 0.0 << 0.0 << "8%  $0.00";
    QTest::newRow("unreadable tax") << qint64(7200) << "50" << "abc" << 100.0 << 0.0 << 100.0 << "0%";
    // The figures keep the sign, 100 - 5 = 95, while the row text shows a bare 0%. canGenerate()
    // refuses such a tax.
    QTest::newRow("negative tax") << qint64(3600) << "100" << "-5" << 100.0 << -5.0 << 95.0 << "0%";
    QTest::newRow("unreadable rate") << qint64(3600) << "1,250" << "0" << 0.0 << 0.0 << 0.0 << "0%";
}

void TestInvoiceWizardModel::figures()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, rate);
    QFETCH(QString, tax);
    LocaleOverride german("de_DE");
    REQUIRE_LOCALE(german);
    InvoiceWizardForm form;
    form.rate = rate;
    form.taxPct = tax;
    const InvoiceFigures f = InvoiceFigures::of(form, seconds);
    // QTEST compares with the named column, and doubles are compared with a small tolerance.
    QTEST(f.subtotal, "subtotal");
    QTEST(f.taxAmount, "taxAmount");
    QTEST(f.total, "total");
    QTEST(InvoiceWizardModel::taxRowText(tax, f.taxAmount), "taxRow");
}

void TestInvoiceWizardModel::generateNeedsTitleRateAndTax_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("valid") << "Brand Film" << "60" << "0" << qint64(5400) << true;
    QTest::newRow("no time still generates") << "Brand Film" << "60" << "0" << qint64(0) << true;
    QTest::newRow("unreadable tax counts as none") << "Brand Film" << "60" << "abc" << qint64(5400) << true;
    // A title of blanks, tabs or line breaks alone counts as missing.
    QTest::newRow("blank title") << "  \t " << "60" << "0" << qint64(5400) << false;
    QTest::newRow("line break title") << "\n" << "60" << "0" << qint64(5400) << false;
    QTest::newRow("zero rate") << "Brand Film" << "0" << "0" << qint64(5400) << false;
    QTest::newRow("negative tax") << "Brand Film" << "60" << "-5" << qint64(5400) << false;
    // 360000 seconds are 100 hours, so the total would be 1e310, more than a double can hold.
    QTest::newRow("total overflows") << "Brand Film" << "1e308" << "0" << qint64(360000) << false;
}

void TestInvoiceWizardModel::generateNeedsTitleRateAndTax()
{
    QFETCH(QString, title);
    QFETCH(QString, rate);
    QFETCH(QString, tax);
    QFETCH(qint64, seconds);
    InvoiceWizardModel model(context(seconds), QDate(2025, 3, 4));
    model.form().projectTitle = title;
    model.form().rate = rate;
    model.form().taxPct = tax;
    QTEST(model.canGenerate(), "enabled");
    // Saving blocks generating whatever the form holds, so the valid rows turn false here too.
    model.setSaving(true);
    QVERIFY(!model.canGenerate());
}

void TestInvoiceWizardModel::billedTime()
{
    // 43500 = 12 × 3600 + 300, so 12 hours and 5 minutes, with the minutes padded to two digits.
    QCOMPARE(InvoiceWizardModel::billedTimeText(43500), QStringLiteral("12h 05m"));
    // Seconds short of a full minute are cut off, not rounded up.
    QCOMPARE(InvoiceWizardModel::billedTimeText(59), QStringLiteral("0h 00m"));
    QCOMPARE(InvoiceWizardModel::billedTimeText(3600), QStringLiteral("1h 00m"));
}

void TestInvoiceWizardModel::preloadRunsOnce()
{
    TestEnvironment env;
    InvoiceWizardModel model(context(), QDate(2025, 3, 4));
    model.preload();
    // Stands for the user's typing, which a second preload() must not overwrite.
    model.form().rate = QStringLiteral("80");
    const QString number = model.form().invoiceNumber;
    model.preload();
    QCOMPARE(model.form().invoiceNumber, number);
    QCOMPARE(model.form().rate, QStringLiteral("80"));
    // The second call must not use up a number either.
    QCOMPARE(prefs(env).value("invoice_count").toInt(), 1);
}

// Runs on a QCoreApplication, so no display is needed. The .moc include must follow because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestInvoiceWizardModel)
#include "tst_invoice_wizard_model.moc"
