/*
 * Runs invoice generation from the press of Generate to the files it leaves behind, with the save
 * dialog and the PDF drawing replaced by fakes. A test creates a TestEnvironment, fills its data
 * folder with seed(), builds a Request, and passes it to InvoiceGeneration::run with a FakePrompt
 * and a FakeRenderer. The outcome is then judged by the returned result, by what the fakes
 * recorded, and by the JSON files read back from the data folder. Tests of refusals compare a
 * snapshot taken before the run with one taken after. The Request built here holds no folder path,
 * so the environment has to exist before run or pdfData is called.
 */
#include "models/BoardRules.h"
#include "models/InvoiceGeneration.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

namespace {

// Passed in as Request::now so that time stamps are predictable. It gives "2025-03-05T14:07:09" in
// the ledger and "2025-03-05T14-07-09" in archive file names. It lies one day after the form's
// issue date, so mixing up the two dates would fail a test.
const QDateTime kNow = QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9), Qt::UTC);

// Answers in place of the save dialog. With neither member set, ask() returns nullopt, which run()
// takes as a cancelled dialog.
class FakePrompt : public SavePathPrompt
{
public:
    std::optional<QString> answer;
    std::optional<QString> folder; // when set, the offered name is taken there
    QStringList asked;
    // The offered name is noted before any answer is chosen, so an empty list proves that the
    // dialog was never reached, and a cancelled one still shows what was offered.
    std::optional<QString> ask(const QString &defaultFileName) override
    {
        asked << defaultFileName;
        // A set folder wins over answer. It accepts the offered name unchanged, so a slash left in
        // that name would really lead to another folder.
        if (folder)
            return *folder + QLatin1Char('/') + defaultFileName;
        return answer;
    }
};

// Writes a stand-in page and remembers what it was asked to draw.
struct FakeRenderer
{
    bool succeeds = true;
    QList<InvoicePDFData> drawn;
    // The returned function holds a pointer to this object, so the FakeRenderer must outlive it.
    // The tests keep it in a local variable beyond the call to run().
    InvoiceGeneration::Renderer renderer()
    {
        return [this](const InvoicePDFData &data, const QString &path) {
            // Noted before the success check, so a refused drawing is counted as well.
            drawn << data;
            if (!succeeds)
                return false;
            // Even with succeeds set, the result is false when the path can't be opened or
            // written, as with a missing folder.
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4 stand-in") > 0;
        };
    }
};

// A request whose sums are easy to follow: 7200 seconds are 2 hours, at a rate of 50 that makes
// 100. The tax text "abc" isn't a number and is expected to count as 0 percent, so the total stays
// 100. Session A is already filed under "Old" by seed(), B is filed nowhere.
InvoiceGeneration::Request request(const QString &title = QStringLiteral("Brand Film"))
{
    InvoiceGeneration::Request r;
    r.context.clientName = QStringLiteral("Acme");
    r.context.totalSeconds = 7200;
    r.context.defaultProjectTitle = title;
    r.context.sessionNames = {QStringLiteral("A"), QStringLiteral("B")};
    r.form.projectTitle = title;
    r.form.invoiceNumber = QStringLiteral("INV-2025-0001");
    r.form.issueDate = QDate(2025, 3, 4);
    r.form.rate = QStringLiteral("50");
    r.form.taxPct = QStringLiteral("abc");
    r.form.notes = QStringLiteral("Thanks!");
    r.now = kNow;
    return r;
}

// Bytes that don't parse give a null document, which comes back here as an empty object. A
// following toArray() then yields an empty array, so a broken file shows up as missing entries and
// not as a parse error.
QJsonValue json(const TestEnvironment &env, const QString &name)
{
    const QJsonDocument doc = QJsonDocument::fromJson(env.readDataFile(name));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Every file of the data folder, by name, with its bytes.
QMap<QString, QByteArray> snapshot(const TestEnvironment &env)
{
    QMap<QString, QByteArray> files;
    QDir dir(env.dataDir());
    // Folders are listed by name only and their contents are not looked into. A test that cares
    // what is inside invoice_archive has to check that itself.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        files.insert(info.fileName(), info.isDir() ? QByteArray("<folder>") : env.readDataFile(info.fileName()));
    return files;
}

// A data folder as a user has it before invoicing: a session filed elsewhere,
// a client with another project, prefs with the sender's details.
void seed(const TestEnvironment &env)
{
    QVERIFY(env.writeDataFile("projects.json", R"({"Old": ["A"]})"));
    QVERIFY(env.writeDataFile("clients.json", R"({"Acme": ["Earlier"]})"));
    QVERIFY(env.writeDataFile("invoices.json", "[]"));
    QVERIFY(env.writeDataFile("invoice_prefs.json",
                              R"({"invoice_count": 1, "your_name": "Mara", "rates": {"Other": 40}})"));
}

// One press of Generate that saves to `file` beside the data folder.
bool generates(const TestEnvironment &env, const InvoiceGeneration::Request &r, const QString &file)
{
    FakePrompt prompt;
    prompt.answer = env.root() + QLatin1Char('/') + file;
    FakeRenderer render;
    return InvoiceGeneration::run(r, prompt, render.renderer()).outcome
        == InvoiceGeneration::Result::Outcome::generated;
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot ending in _data first to
// get the rows for the slot of the same name, which then runs once per row. The test slots build
// their own environment, so they share nothing but the locale set in initTestCase.
class TestInvoiceGeneration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void recordsTheInvoice();
    void filesTheSessions();
    void defaultFileName_data();
    void defaultFileName();
    void typedNumberAndChosenNameStayAsTheyAre();
    void typedTextsStayInTheChosenFolder_data();
    void typedTextsStayInTheChosenFolder();
    void unwritablePlaceIsNamed_data();
    void unwritablePlaceIsNamed();
    void blankClientIsNoClient_data();
    void blankClientIsNoClient();
    void cancelledPromptChangesNothing();
    void failuresLeaveNothingHalfDone_data();
    void failuresLeaveNothingHalfDone();
    void unusableFilesStopBeforeAsking_data();
    void unusableFilesStopBeforeAsking();
    void archiveFolderBlocked();
    void refusedArchiveCopyIsNamed_data();
    void refusedArchiveCopyIsNamed();
    void clientProfileOnThePage();
    void draftClearing();
    void unusablePrefsStillGenerates();
};

// Qt Test calls this once before the first test. Under a German default locale, a date formatted
// by locale would not read "March 4, 2025", so the later comparisons prove that the texts don't
// follow the user's language.
void TestInvoiceGeneration::initTestCase()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
}

void TestInvoiceGeneration::recordsTheInvoice()
{
    TestEnvironment env;
    seed(env);
    FakePrompt prompt;
    prompt.answer = env.root() + QStringLiteral("/Desktop/invoice.pdf");
    // The folder must exist before the run, since a save into a missing folder is refused.
    QVERIFY(QDir().mkpath(env.root() + QStringLiteral("/Desktop")));
    FakeRenderer render;
    // The spaces around the title are there to be trimmed. The checks below expect "Brand Film" in
    // the ledger, the prefs, both filing lists and on the page.
    const auto result = InvoiceGeneration::run(request(QStringLiteral("  Brand Film ")), prompt, render.renderer());
    QCOMPARE(result.outcome, InvoiceGeneration::Result::Outcome::generated);
    QCOMPARE(result.pdfPath, *prompt.answer);

    const QJsonArray ledger = json(env, "invoices.json").toArray();
    QCOMPARE(ledger.size(), 1);
    const QJsonObject record = ledger.first().toObject();
    // The 16 keys are those checked by name below, so a key added to the record has to be added
    // here too.
    QCOMPARE(record.keys().size(), 16);
    QCOMPARE(record.value("id").toString(), QStringLiteral("INV-2025-0001"));
    QCOMPARE(record.value("client_name").toString(), QStringLiteral("Acme"));
    QCOMPARE(record.value("issue_date").toString(), QStringLiteral("March 4, 2025"));
    // kNow is in UTC, and Qt's ISO format would end such a time with "Z". The ledger format has no
    // zone and no milliseconds, which the pattern on the next line spells out.
    QCOMPARE(record.value("generated_at").toString(), QStringLiteral("2025-03-05T14:07:09"));
    QVERIFY(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$)").match(record.value("generated_at").toString()).hasMatch());
    QCOMPARE(record.value("billing_mode").toString(), QStringLiteral("hourly"));
    QCOMPARE(record.value("subtotal").toDouble(), 100.0);
    QCOMPARE(record.value("tax_pct").toDouble(), 0.0);
    QCOMPARE(record.value("tax_amt").toDouble(), 0.0);
    QCOMPARE(record.value("total").toDouble(), 100.0);
    QCOMPARE(record.value("status").toString(), QStringLiteral("unpaid"));
    // A missing key reads as undefined, for which isNull() is false. The key must therefore be
    // present and hold null.
    QVERIFY(record.value("paid_date").isNull());
    // request() sets no payment terms, so this is the default.
    QCOMPARE(record.value("due").toString(), QStringLiteral("Net 15"));
    QCOMPARE(record.value("notes").toString(), QStringLiteral("Thanks!"));
    QCOMPARE(record.value("pdf_path").toString(), *prompt.answer);
    QVERIFY(record.value("archive_pdf_path").toString().endsWith(
        QStringLiteral("/invoice_archive/INV-2025-0001_2025-03-05T14-07-09.pdf")));
    QVERIFY(QFile::exists(record.value("archive_pdf_path").toString()));
    QCOMPARE(record.value("projects").toArray().size(), 1);
    const QJsonObject line = record.value("projects").toArray().first().toObject();
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments. The rate typed as "50" is stored as a number, and 7200 seconds read "2h 00m" with
    // two digits for the minutes.
    QCOMPARE(line, (QJsonObject{{"name", "Brand Film"}, {"billing", "hourly"}, {"rate", 50}, {"amount", 100},
                                {"seconds", 7200}, {"hours_str", "2h 00m"}}));

    // The trimmed title everywhere; the other prefs keys kept.
    const QJsonObject prefs = json(env, "invoice_prefs.json").toObject();
    QCOMPARE(prefs.value("rates").toObject(), (QJsonObject{{"Other", 40}, {"Brand Film", 50}}));
    QCOMPARE(prefs.value("your_name").toString(), QStringLiteral("Mara"));
    // Generating leaves the stored count at its seeded 1.
    QCOMPARE(prefs.value("invoice_count").toInt(), 1);
    QCOMPARE(json(env, "clients.json").toObject().value("Acme").toArray(), (QJsonArray{"Earlier", "Brand Film"}));
    QVERIFY(json(env, "projects.json").toObject().contains("Brand Film"));

    QCOMPARE(render.drawn.size(), 1);
    const InvoicePDFData &page = render.drawn.first();
    QCOMPARE(page.projectName, QStringLiteral("Brand Film"));
    QCOMPARE(page.yourName, QStringLiteral("Mara"));
    QCOMPARE(page.issueDate, QStringLiteral("March 4, 2025"));
    QCOMPARE(page.total, 100.0);
    // seed() writes no sessions.json, and generating must not create one.
    QVERIFY(!QFile::exists(env.dataFile("sessions.json")));
}

void TestInvoiceGeneration::filesTheSessions()
{
    TestEnvironment env;
    seed(env);
    InvoiceGeneration::Request r = request();
    // With A alone, the whole of projects.json can be compared. A moves from "Old" to "Brand
    // Film", and "Old" stays behind as an empty list instead of disappearing.
    r.context.sessionNames = {QStringLiteral("A")};
    QVERIFY(generates(env, r, QStringLiteral("one.pdf")));
    QCOMPARE(json(env, "projects.json").toObject(), (QJsonObject{{"Old", QJsonArray()}, {"Brand Film", QJsonArray{"A"}}}));

    // The second press uses the same number and project. The client's list must not name the
    // project twice, while the ledger gains a second record despite the equal number.
    QVERIFY(generates(env, r, QStringLiteral("two.pdf")));
    QCOMPARE(json(env, "clients.json").toObject().value("Acme").toArray(), (QJsonArray{"Earlier", "Brand Film"}));
    QCOMPARE(json(env, "invoices.json").toArray().size(), 2);

    // A nameless client is never added as "".
    r.context.clientName.clear();
    QVERIFY(generates(env, r, QStringLiteral("three.pdf")));
    QVERIFY(!json(env, "clients.json").toObject().contains(QString()));
}

// Rows of number, client and expected name. The two parts are joined by an underscore that stays
// even when one of them is empty. Dots inside the number are kept, but in the client they become
// underscores, as "Co." does.
void TestInvoiceGeneration::defaultFileName_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("name");
    QTest::newRow("punctuation") << "INV-2025-0007" << "North & Co." << "INV-2025-0007_North___Co_.pdf";
    QTest::newRow("letters of any script") << "INV-1" << QString::fromUtf8("Café Ørsted 東京") << QString::fromUtf8("INV-1_Café_Ørsted_東京.pdf");
    // The emoji takes two QChars in a QString, yet gives a single underscore, so replacement goes
    // by character and not by QChar.
    QTest::newRow("one underscore per character") << "INV-1" << QString::fromUtf8("A😀B") << "INV-1_A_B.pdf";
    QTest::newRow("slash") << "INV-1" << "a/b" << "INV-1_a_b.pdf";
    QTest::newRow("no client") << "INV-1" << "" << "INV-1_.pdf";
    QTest::newRow("no number") << "" << "Acme" << "_Acme.pdf";
    QTest::newRow("slashes in the number") << "INV/2026/13" << "Acme" << "INV_2026_13_Acme.pdf";
    // The first dot becomes an underscore because it leads the name, and the three slashes become
    // underscores too. The remaining dots are harmless without a slash, which gives
    // "_._.._.._escaped".
    QTest::newRow("climbing number") << "../../../escaped" << "Acme" << "_._.._.._escaped_Acme.pdf";
    // Neither hidden nor taken for an option by the tool it is handed to.
    QTest::newRow("leading dot") << ".hidden" << "Acme" << "_hidden_Acme.pdf";
    QTest::newRow("leading dash") << "-rf" << "Acme" << "_rf_Acme.pdf";
    // Shown in the order typed, never reordered on screen.
    QTest::newRow("bidi controls in the number")
        << QStringLiteral("INV\u202A-\u202B1\u202C\u202D\u202E\u2066\u2067\u2068\u20692") << "Acme" << "INV-12_Acme.pdf";
    QTest::newRow("override hiding the real ending") << QStringLiteral("INV-1\u202Efdp.exe") << "Acme"
                                                     << "INV-1fdp.exe_Acme.pdf";
    // The isolate must be removed before the first character is examined. In the other order the
    // dot would pass as the second character and end up leading the name.
    QTest::newRow("a dot behind an isolate") << QStringLiteral("\u2067.x") << "Acme" << "_x_Acme.pdf";
    QTest::newRow("bidi controls in the client") << "INV-1" << QStringLiteral("Ac\u202Eme") << "INV-1_Ac_me.pdf";
    QTest::newRow("NUL in the number") << QStringLiteral("INV") + QChar(0) + QStringLiteral("7") << "Acme"
                                       << "INV_7_Acme.pdf";
    QTest::newRow("line feed in the number") << "INV\n7" << "Acme" << "INV_7_Acme.pdf";
    QTest::newRow("other controls in the number") << QStringLiteral("I\tN\rV\u007F\u0085\u2028\u20297") << "Acme"
                                                  << "I_N_V____7_Acme.pdf";
    // A lone surrogate reaches the file system as three bytes, where toUtf8() counts one.
    QTest::newRow("lone surrogates in the number") << QString(100, QChar(0xD800)) << "Acme"
                                                   << QString(83, QChar(0xD800)) + ".pdf";
    // 3 bytes for the surrogate, 1 for the underscore and 247 letters make 251, exactly the room
    // before ".pdf".
    QTest::newRow("a lone surrogate beside a long client")
        << QString(QChar(0xDC00)) << QString(300, u'a') << QString(QChar(0xDC00)) + "_" + QString(247, u'a') + ".pdf";
    // At most 255 bytes with ".pdf" kept, cut between characters.
    QTest::newRow("long client") << "INV-1" << QString(300, u'a') << "INV-1_" + QString(245, u'a') + ".pdf";
    // At two bytes each, 122 letters fill 244 of the 245 bytes left. The odd byte stays unused, as
    // half a letter can't be written.
    QTest::newRow("two-byte letters") << "INV-1" << QString(200, QChar(0xE9))
                                      << "INV-1_" + QString(122, QChar(0xE9)) + ".pdf";
    const QString accented = QStringLiteral("e\u0301");
    // A letter with its accent is 1 + 2 bytes, so 81 pairs use 243 of 245. The bare "e" of the
    // next pair would still fit, but it must not be kept without its accent.
    QTest::newRow("accent stays with its letter") << "INV-1" << accented.repeated(200)
                                                  << "INV-1_" + accented.repeated(81) + ".pdf";
    const QString face = QString::fromUtf8("😀");
    // 62 faces of four bytes make 248 of 251, and a 63rd would go over.
    QTest::newRow("long number of four-byte characters") << face.repeated(100) << "Acme"
                                                         << face.repeated(62) + ".pdf";
}

void TestInvoiceGeneration::defaultFileName()
{
    QFETCH(QString, number);
    QFETCH(QString, client);
    QFETCH(QString, name);
    const QString made = InvoiceGeneration::defaultFileName(number, client);
    QCOMPARE(made, name);
    // The limit is checked in encoded bytes and not in QChars: 122 accented letters are 122 QChars
    // but 244 bytes in UTF-8.
    QVERIFY(QFile::encodeName(made).size() <= 255);
}

// Only the names the program makes up are made safe: the ledger keeps the number
// as typed, and a name the user chose in the save dialog is the user's.
void TestInvoiceGeneration::typedNumberAndChosenNameStayAsTheyAre()
{
    TestEnvironment env;
    seed(env);
    InvoiceGeneration::Request r = request();
    // Starts with a dash and holds a direction control, so the made-up name has to differ from it:
    // the dash becomes an underscore and the control is dropped, giving "_INV7".
    r.form.invoiceNumber = QStringLiteral("-INV\u202E7");
    // Has the same kinds of trouble, a leading dot and an isolate, but as the user's choice it
    // must reach the disk and the ledger unchanged.
    const QString chosen = env.root() + QStringLiteral("/.mine\u2066.pdf");
    FakePrompt prompt;
    prompt.answer = chosen;
    FakeRenderer render;
    QCOMPARE(InvoiceGeneration::run(r, prompt, render.renderer()).outcome, InvoiceGeneration::Result::Outcome::generated);
    QCOMPARE(prompt.asked, QStringList{"_INV7_Acme.pdf"});
    QVERIFY(QFile::exists(chosen));
    const QJsonObject record = json(env, "invoices.json").toArray().first().toObject();
    QCOMPARE(record.value("id").toString(), r.form.invoiceNumber);
    QCOMPARE(record.value("pdf_path").toString(), chosen);
    const QString archived = record.value("archive_pdf_path").toString();
    QCOMPARE(QFileInfo(archived).fileName(), QStringLiteral("_INV7_2025-03-05T14-07-09.pdf"));
    QVERIFY(QFile::exists(archived));
}

void TestInvoiceGeneration::typedTextsStayInTheChosenFolder_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("client");
    QTest::newRow("numbering with slashes") << "INV/2026/13" << "Acme";
    QTest::newRow("climbing number") << "../../../escaped" << "Acme";
    // The offered name would be 14 + 240 + 4 = 258 bytes, just over 255, so it has to be cut for
    // the save to work.
    QTest::newRow("long client") << "INV-2026-0013" << QString(240, u'x');
    // Tests the archive name as well: the number has to be shortened ahead of the time stamp,
    // because the name must still end in "_2025-03-05T14-07-09.pdf".
    QTest::newRow("long number") << QString(300, u'7') << "Acme";
}

void TestInvoiceGeneration::typedTextsStayInTheChosenFolder()
{
    QFETCH(QString, number);
    QFETCH(QString, client);
    TestEnvironment env;
    seed(env);
    const QString folder = env.root() + QStringLiteral("/Desktop");
    QVERIFY(QDir().mkpath(folder));
    InvoiceGeneration::Request r = request();
    r.form.invoiceNumber = number;
    r.context.clientName = client;
    FakePrompt prompt;
    prompt.folder = folder;
    FakeRenderer render;
    const auto result = InvoiceGeneration::run(r, prompt, render.renderer());
    QCOMPARE(result.outcome, InvoiceGeneration::Result::Outcome::generated);
    // A surviving slash would make this a subfolder, and a surviving "../" a folder further up.
    QCOMPARE(QFileInfo(result.pdfPath).absolutePath(), folder);
    QVERIFY(QFile::exists(result.pdfPath));
    const QJsonObject record = json(env, "invoices.json").toArray().first().toObject();
    QCOMPARE(record.value("id").toString(), number);
    const QString archived = record.value("archive_pdf_path").toString();
    QCOMPARE(QFileInfo(archived).absolutePath(), env.dataFile("invoice_archive"));
    QVERIFY(QFileInfo(archived).fileName().endsWith(QStringLiteral("_2025-03-05T14-07-09.pdf")));
    QVERIFY(QFile::exists(archived));
}

// Each row is a path below env.root() with the message expected for it. A missing folder and a
// plain file used as a folder share one message.
void TestInvoiceGeneration::unwritablePlaceIsNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << "nowhere/invoice.pdf"
                                    << "Couldn't save the PDF there: that folder doesn't exist. Choose another folder?";
    QTest::newRow("file for a folder") << "plain.txt/invoice.pdf"
                                       << "Couldn't save the PDF there: that folder doesn't exist. Choose another folder?";
    QTest::newRow("name too long") << QString(300, u'n') + ".pdf"
                                   << "Couldn't save the PDF there: the file name is too long. Choose a shorter name?";
    QTest::newRow("a folder at the name") << "taken.pdf"
                                          << "Couldn't save the PDF there: something that isn't a file has that "
                                             "name. Choose another name?";
    // The contrast row: nothing is wrong with the place and the renderer itself refuses, so the
    // message must blame the drawing and not the folder.
    QTest::newRow("writable place") << "fine.pdf" << "Couldn't render the PDF. Try again?";
}

void TestInvoiceGeneration::unwritablePlaceIsNamed()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    TestEnvironment env;
    seed(env);
    // The obstacles are made for all rows: a folder that already has the PDF's name, and an empty
    // file standing where a folder is needed.
    QVERIFY(QDir().mkpath(env.root() + QStringLiteral("/taken.pdf")));
    QFile plain(env.root() + QStringLiteral("/plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const auto before = snapshot(env);
    FakePrompt prompt;
    prompt.answer = env.root() + QLatin1Char('/') + file;
    FakeRenderer render;
    render.succeeds = file != QStringLiteral("fine.pdf"); // elsewhere the place itself refuses
    const auto result = InvoiceGeneration::run(request(), prompt, render.renderer());
    QCOMPARE(result.outcome, InvoiceGeneration::Result::Outcome::failed);
    QCOMPARE(result.message, message);
    // Compared whole, so not even an empty invoice_archive may be left after these failures.
    QCOMPARE(snapshot(env), before);
}

void TestInvoiceGeneration::blankClientIsNoClient_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("named");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("spaces") << "  " << false;
    QTest::newRow("line feed") << "\n" << false;
    QTest::newRow("tab, no-break space, line feed") << QStringLiteral("\t\u00A0\n") << false;
    // Only a text made up entirely of white space counts as blank. This name is stored with its
    // spaces, so " Acme " becomes a second client beside the seeded "Acme" and the size is 2.
    QTest::newRow("name with spaces around") << " Acme " << true;
}

void TestInvoiceGeneration::blankClientIsNoClient()
{
    QFETCH(QString, client);
    QFETCH(bool, named);
    PlannedProject project = PlannedProject::makeNew();
    project.clientName = client;
    // The board's check and the filing below must agree on what a blank client is. Generation
    // itself still succeeds without a client, it just files nothing under one.
    QCOMPARE(BoardRules::canInvoice(project, 3600), named);

    TestEnvironment env;
    seed(env);
    InvoiceGeneration::Request r = request();
    r.context.clientName = client;
    QVERIFY(generates(env, r, QStringLiteral("invoice.pdf")));
    const QJsonObject clients = json(env, "clients.json").toObject();
    QCOMPARE(clients.contains(client), named);
    QCOMPARE(clients.size(), named ? 2 : 1);
}

void TestInvoiceGeneration::cancelledPromptChangesNothing()
{
    TestEnvironment env;
    seed(env);
    const auto before = snapshot(env);
    // Neither answer nor folder is set, which stands for a cancelled dialog.
    FakePrompt prompt;
    FakeRenderer render;
    QCOMPARE(InvoiceGeneration::run(request(), prompt, render.renderer()).outcome,
             InvoiceGeneration::Result::Outcome::cancelled);
    QCOMPARE(prompt.asked, QStringList{QStringLiteral("INV-2025-0001_Acme.pdf")});
    QVERIFY(render.drawn.isEmpty());
    QCOMPARE(snapshot(env), before);
}

// An empty fault means that no write is refused and the drawing fails instead. The other rows
// refuse one data file at a time, so whichever files were written before the refused one have to
// be put back.
void TestInvoiceGeneration::failuresLeaveNothingHalfDone_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("renders");
    QTest::addColumn<QString>("message");
    QTest::newRow("render") << QString() << false << "Couldn't render the PDF. Try again?";
    QTest::newRow("filing") << "projects.json" << true << "Couldn't save projects.json: the disk refused the write. Nothing was changed.";
    QTest::newRow("client filing") << "clients.json" << true << "Couldn't save clients.json: the disk refused the write. Nothing was changed.";
    QTest::newRow("ledger") << "invoices.json" << true << "Couldn't save invoices.json: the disk refused the write. Nothing was changed.";
    QTest::newRow("remembered rate") << "invoice_prefs.json" << true << "Couldn't save invoice_prefs.json: the disk refused the write. Nothing was changed.";
}

void TestInvoiceGeneration::failuresLeaveNothingHalfDone()
{
    QFETCH(QString, fault);
    QFETCH(bool, renders);
    QFETCH(QString, message);
    TestEnvironment env;
    seed(env);
    const auto before = snapshot(env);
    FakePrompt prompt;
    prompt.answer = env.root() + QStringLiteral("/invoice.pdf");
    FakeRenderer render;
    render.succeeds = renders;
    // Held in an optional so that the render row can go without a fault, and so that it can be
    // ended with reset() before the files are examined.
    std::optional<WriteFault> writeFault;
    if (!fault.isEmpty())
        writeFault.emplace(fault);
    const auto result = InvoiceGeneration::run(request(), prompt, render.renderer());
    writeFault.reset();
    QCOMPARE(result.outcome, InvoiceGeneration::Result::Outcome::failed);
    QCOMPARE(result.message, message);
    // The archive folder may stay, empty; every file is as before the press.
    auto after = snapshot(env);
    // snapshot() shows the folder as a mere marker, so its emptiness is checked here. The entry is
    // then removed to let the two maps be compared.
    if (after.value("invoice_archive") == "<folder>" && !before.contains("invoice_archive")) {
        QVERIFY(QDir(env.dataFile("invoice_archive")).isEmpty());
        after.remove("invoice_archive");
    }
    QCOMPARE(after, before);
}

// Covers text that isn't JSON as well as valid JSON of the wrong shape: a project holding a number
// instead of a list, and a ledger of numbers instead of records. Broken prefs are absent because
// they don't stop generation, as unusablePrefsStillGenerates shows.
void TestInvoiceGeneration::unusableFilesStopBeforeAsking_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("projects") << "projects.json" << QByteArray("{\"Old\": 3}");
    QTest::newRow("clients") << "clients.json" << QByteArray("not json");
    QTest::newRow("ledger") << "invoices.json" << QByteArray("[1, 2]");
}

void TestInvoiceGeneration::unusableFilesStopBeforeAsking()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    seed(env);
    QVERIFY(env.writeDataFile(file, bytes));
    const auto before = snapshot(env);
    FakePrompt prompt;
    prompt.answer = env.root() + QStringLiteral("/invoice.pdf");
    FakeRenderer render;
    const auto result = InvoiceGeneration::run(request(), prompt, render.renderer());
    QCOMPARE(result.outcome, InvoiceGeneration::Result::Outcome::failed);
    QCOMPARE(result.message, QStringLiteral("Couldn't read %1. Nothing was changed.").arg(file));
    // The files are read before the dialog opens, so nobody picks a place for an invoice that
    // can't be recorded.
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(snapshot(env), before);
}

void TestInvoiceGeneration::archiveFolderBlocked()
{
    TestEnvironment env;
    seed(env);
    QVERIFY(env.writeDataFile("invoice_archive", "a plain file"));
    QVERIFY(generates(env, request(), QStringLiteral("invoice.pdf")));
    // The key is still written, holding null, because isNull() would be false for a missing one.
    QVERIFY(json(env, "invoices.json").toArray().first().toObject().value("archive_pdf_path").isNull());
}

void TestInvoiceGeneration::refusedArchiveCopyIsNamed_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("notice");
    const QString refused = QStringLiteral("The invoice was generated, but its copy couldn't be saved in invoice_archive");
    QTest::newRow("copy kept") << "" << "";
    QTest::newRow("the disk refuses the copy") << "fault" << refused + ": the disk refused the write.";
    QTest::newRow("a file where the folder belongs") << "file" << refused + ": something that isn't a file has that name.";
}

// The invoice is whole without its copy, so generation goes on; but the user is told
// that the copy they count on is not there, and why.
void TestInvoiceGeneration::refusedArchiveCopyIsNamed()
{
    QFETCH(QString, trouble);
    QFETCH(QString, notice);
    TestEnvironment env;
    seed(env);
    if (trouble == "file")
        QVERIFY(env.writeDataFile("invoice_archive", "a plain file"));
    // Lives until the end of the test, so the refusal covers the whole run.
    std::optional<WriteFault> fault;
    if (trouble == "fault")
        fault.emplace(QStringLiteral("invoice_archive"));
    FakePrompt prompt;
    prompt.answer = env.root() + QStringLiteral("/invoice.pdf");
    FakeRenderer render;
    const InvoiceGeneration::Result result = InvoiceGeneration::run(request(), prompt, render.renderer());
    QCOMPARE(result.outcome, InvoiceGeneration::Result::Outcome::generated);
    QCOMPARE(result.pdfPath, *prompt.answer);
    QCOMPARE(result.notice, notice);
    // A refused copy is reported through notice. The message stays empty because the run as a
    // whole succeeded.
    QVERIFY(result.message.isEmpty());
    const QJsonObject record = json(env, "invoices.json").toArray().first().toObject();
    // The record and the notice must agree: the archive path is null exactly when the user is told
    // that the copy is missing.
    QCOMPARE(record.value("archive_pdf_path").isNull(), !notice.isEmpty());
}

void TestInvoiceGeneration::clientProfileOnThePage()
{
    TestEnvironment env;
    {
        // Run before any file is written, to show that a client without a profile gives empty
        // contact fields and no accent.
        const InvoicePDFData page = InvoiceGeneration::pdfData(request());
        QCOMPARE(page.clientContact, QString());
        QCOMPARE(page.clientAddress, QString());
        QVERIFY(!page.accent);
    }
    QVERIFY(env.writeDataFile("v2_client_profiles.json",
                              R"({"Acme": {"color": "#30D158", "contactName": "Jordan Lee",
                                  "contactEmail": "jordan@acme.example", "address": "1 Main St\nSpringfield"}})"));
    // The client_name in the prefs must lose to the client of the request, which is why the page
    // is expected to say "Acme".
    QVERIFY(env.writeDataFile("invoice_prefs.json", R"({"client_name": "Not used", "your_site": "mara.studio"})"));
    const InvoicePDFData page = InvoiceGeneration::pdfData(request());
    QCOMPARE(page.clientName, QStringLiteral("Acme"));
    QCOMPARE(page.clientContact, QStringLiteral("Jordan Lee"));
    QCOMPARE(page.clientEmail, QStringLiteral("jordan@acme.example"));
    QCOMPARE(page.clientAddress, QStringLiteral("1 Main St\nSpringfield"));
    QCOMPARE(page.accent, std::optional<QColor>(QColor(0x30, 0xD1, 0x58)));
    QCOMPARE(page.yourSite, QStringLiteral("mara.studio"));
    // request() sets no details, so this is the default text.
    QCOMPARE(page.details, QStringLiteral("Project work delivered per agreement."));
}

void TestInvoiceGeneration::draftClearing()
{
    TestEnvironment env;
    seed(env);
    InvoiceGeneration::Request r = request();
    r.context.clearClientDraftAfter = true;

    // The drafts hold nothing for Acme, so there is nothing to clear and the file must not be
    // rewritten.
    QVERIFY(env.writeDataFile("v2_client_drafts.json", R"({"Other": ["X"]})"));
    const QDateTime written = QFileInfo(env.dataFile("v2_client_drafts.json")).lastModified();
    // Without the pause, a rewrite could fall on the same time stamp and go unnoticed by the
    // comparison below.
    QTest::qWait(20);
    QVERIFY(generates(env, r, QStringLiteral("one.pdf")));
    QCOMPARE(QFileInfo(env.dataFile("v2_client_drafts.json")).lastModified(), written);

    QVERIFY(env.writeDataFile("v2_client_drafts.json", R"({"Acme": ["A"], "Other": ["X"]})"));
    QVERIFY(generates(env, r, QStringLiteral("two.pdf")));
    // Now Acme has a draft. Its key disappears altogether, not just its sessions, and the other
    // client's draft stays.
    QCOMPARE(json(env, "v2_client_drafts.json").toObject(), (QJsonObject{{"Other", QJsonArray{"X"}}}));
}

void TestInvoiceGeneration::unusablePrefsStillGenerates()
{
    TestEnvironment env;
    seed(env);
    QVERIFY(env.writeDataFile("invoice_prefs.json", "{not json"));
    InvoiceGeneration::Request r = request();
    r.form.invoiceNumber = QStringLiteral("INV-BY-HAND");
    QVERIFY(generates(env, r, QStringLiteral("invoice.pdf")));
    // The bytes must be untouched. Saving the new rate here would replace whatever the user might
    // still rescue from the damaged file.
    QCOMPARE(env.readDataFile("invoice_prefs.json"), QByteArray("{not json"));
    QCOMPARE(json(env, "invoices.json").toArray().first().toObject().value("id").toString(),
             QStringLiteral("INV-BY-HAND"));
}

// Starts the tests with a QCoreApplication, so no display is needed. The include after it brings
// in the moc code that Q_OBJECT requires for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestInvoiceGeneration)
#include "tst_invoice_generation.moc"
