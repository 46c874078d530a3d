/*
 * Seeds a private home with the program's files, takes one user action while the kernel refuses
 * writes, and compares every file with its bytes from before. seed() plants the files,
 * everything() reads them into a map, and actions() gives the user's actions by name. addRows()
 * combines those names with two kinds of refusal and two points at which it strikes. The order
 * matters: the small disk is mounted before seeding, writes are refused only once the first
 * reading is done, and the refusal ends before the second. Two further tests check the words that
 * tell the user which file failed and why.
 */
#include "data/ClientDraftsStore.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/JsonFile.h"
#include "data/FileTrouble.h"
#include "data/HiddenList.h"
#include "data/IdleSettingsStore.h"
#include "data/InvoicesStore.h"
#include "data/PlannedProjectsStore.h"
#include "data/PrefsNotifications.h"
#include "data/PrefsStore.h"
#include "data/ProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "data/SessionRecords.h"
#include "data/SessionsStore.h"
#include "data/StateStore.h"
#include "models/ArchiveActions.h"
#include "models/ArchiveData.h"
#include "models/ClientEditAction.h"
#include "models/InvoiceActions.h"
#include "models/InvoiceGeneration.h"
#include "models/ProjectsBoard.h"
#include "pdf/PDFInvoiceGenerator.h"
#include "platform/UserDefaults.h"
#include "support/FileSizeLimit.h"
#include "support/FullDisk.h"
#include "support/InPlaceLogs.h"
#include "support/TestEnvironment.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

#include <cerrno>
#include <functional>
#include <optional>

// Every write the program makes, refused by the kernel: each action says it failed
// and every file in the user's folders is the same, byte for byte, afterwards.
// "At the flush": the new bytes are few, and only handing them over fails. "At a
// write": the file is large and the limit falls inside it.
namespace {

// fileSizeLimit caps how large a file may get and leads to EFBIG; fullTmpfs is a small mounted
// disk that is filled up and leads to ENOSPC. The mount may not be possible, and its rows are then
// skipped.
enum class Kernel { fileSizeLimit, fullTmpfs };
enum class FullAt { flush, write };

const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::UTC);
const QString kClient = QStringLiteral("Acme");

// Big enough that every seeded file outgrows any write buffer.
int padding(FullAt at) { return at == FullAt::write ? 2500 : 0; }

// The text has 46 characters for every number used here. 2500 of them are 115000 bytes, more than
// the 96 KiB (98304 bytes) file limit and the 64 KiB left on the disk, so a write of a padded file
// is cut inside it.
QString padName(int i) { return QStringLiteral("Padding entry %1 with a name of some length").arg(i, 5, 10, QLatin1Char('0')); }

void seedLog(const TestEnvironment &env, int rows)
{
    QJsonArray sessions;
    for (int i = 0; i < rows; ++i) {
        // Only the first two rows use this name: row 0 is B and row 1 is A, the sessions that the
        // actions ask for. The rest are padding.
        const QString name = i % 2 ? QStringLiteral("A") : QStringLiteral("B");
        sessions.append(QJsonObject{{"project", i < 2 ? name : padName(i)}, {"date", "2026-03-01"},
                                    {"app", "Final Cut Pro"}, {"duration", 600}});
    }
    QVERIFY(env.writeDataFile(kSessionsFileName, QJsonDocument(QJsonObject{{"sessions", sessions}}).toJson()));
}

// Written as plain files: the stores' synced writes would make seeding the slow part.
void plant(const TestEnvironment &env, const QString &name, const QJsonValue &value)
{
    QVERIFY(env.writeDataFile(name, JsonFile::serialize(value)));
}

QJsonObject listsJson(const QMap<QString, QStringList> &lists)
{
    QJsonObject o;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        o.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return o;
}

void seed(const TestEnvironment &env, FullAt at)
{
    const int n = padding(at);
    // The actions depend on these entries: Acme with its project Brand Film, the draft A and the
    // bundle of A and B. A name changed here has to change in actions() too.
    QMap<QString, QStringList> clients{{kClient, {QStringLiteral("Brand Film")}}};
    QMap<QString, QStringList> drafts{{kClient, {QStringLiteral("A")}}};
    QMap<QString, QStringList> bundles{{QStringLiteral("Brand Film"), {QStringLiteral("A"), QStringLiteral("B")}}};
    QJsonObject profiles{{kClient, ClientProfile::empty().toJson()}};
    QJsonObject corrections;
    QStringList hidden;
    // The id and generated_at are those of firstInvoice(), so marking it paid and clearing it have
    // a real entry to work on.
    QJsonArray ledger{QJsonObject{{"id", "INV-2026-0001"}, {"generated_at", "2026-03-01T10:00:00"},
                                  {"client_name", kClient}, {"status", "unpaid"},
                                  {"projects", QJsonArray{QJsonObject{{"name", "Brand Film"}}}}}};
    QJsonObject rates;
    QJsonObject state{{"tab", "dashboard"}};
    QList<PlannedProject> planned;
    for (int i = 0; i < n; ++i) {
        clients.insert(padName(i), {padName(i + 1)});
        drafts.insert(padName(i), {padName(i + 1)});
        bundles.insert(padName(i), {padName(i + 1)});
        profiles.insert(padName(i), ClientProfile::empty().toJson());
        // The keys are in lower case, like the "c" that the assign action adds.
        corrections.insert(padName(i).toLower(), padName(i + 1));
        hidden.append(padName(i));
        ledger.append(QJsonObject{{"id", QStringLiteral("OLD-%1").arg(i)}, {"client_name", padName(i)}, {"status", "paid"}});
        rates.insert(padName(i), i);
        state.insert(padName(i), i);
        PlannedProject p = PlannedProject::makeNew();
        p.name = padName(i);
        planned.append(p);
    }
    plant(env, kClientsFileName, listsJson(clients));
    plant(env, kClientDraftsFileName, listsJson(drafts));
    plant(env, kProjectsFileName, listsJson(bundles));
    plant(env, kClientProfilesFileName, profiles);
    plant(env, kSessionAssignmentsFileName, corrections);
    plant(env, kHiddenInvoicesFileName, QJsonArray::fromStringList(hidden));
    plant(env, kHiddenArchiveSessionsFileName, QJsonArray::fromStringList(hidden));
    plant(env, kInvoicesFileName, ledger);
    // The generate action uses INV-2026-0008, the number after this count of 7.
    plant(env, kInvoicePrefsFileName, QJsonObject{{"invoice_count", 7}, {"your_name", "Mara"}, {"rates", rates}});
    plant(env, StateStore::fileName, state);
    plant(env, IdleSettingsStore::fileName, QJsonObject{{"enabled", true}, {"threshold_minutes", 10}});
    // These go through their own store rather than plant(), so seed() has to run while writes
    // still succeed.
    QVERIFY(PlannedProjectsStore::saveAll(planned));
    // The names in 2000 rows come to about 92000 bytes; with date, app and duration the log is
    // well past 96 KiB.
    seedLog(env, at == FullAt::write ? 2000 : 20);
    {
        // QSettings writes what is pending when it is destroyed, at the closing brace, so the file
        // is complete before everything() first reads it.
        QSettings settings(UserDefaults::filePath(), QSettings::IniFormat);
        settings.setValue("v2_theme", "dark");
        for (int i = 0; i < n; ++i)
            settings.setValue(QStringLiteral("v2_padding_%1").arg(i), padName(i));
    }
}

// Every file below the private home, by path, with its bytes.
QMap<QString, QByteArray> everything(const TestEnvironment &env)
{
    QMap<QString, QByteArray> files;
    // Without the Hidden flag dot files would be passed over, and a hidden temporary file left by
    // a failed write would go unnoticed.
    QDirIterator it(env.root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Left out, so that this file may come and go between the two readings.
        if (path.endsWith(QLatin1String("/.filler")))
            continue;
        QFile f(path);
        // The marker keeps a file that can't be opened apart from one that is empty.
        files.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// Answers the question for a save path at once with the suggested name in a fixed folder; it never
// cancels.
class Prompt : public SavePathPrompt
{
public:
    explicit Prompt(QString folder) : m_folder(std::move(folder)) {}
    std::optional<QString> ask(const QString &name) override { return m_folder + QLatin1Char('/') + name; }

private:
    QString m_folder;
};

InvoiceRecord firstInvoice()
{
    InvoiceRecord r;
    r.id = QStringLiteral("INV-2026-0001");
    r.generated_at = QStringLiteral("2026-03-01T10:00:00");
    return r;
}

// An action as the user takes it; true when it reported success.
using Action = std::function<bool(const TestEnvironment &)>;

// The names are used as keys in several places: addRows() makes rows of them, one is compared as
// text there, and the message test looks some up again. A name that is not in the map yields an
// empty std::function, and calling that throws. Building the map runs none of the actions.
QMap<QString, Action> actions()
{
    using InvoiceActions::Outcome;
    return {
        {"create a client", [](auto &) { return ClientsStore::createClient("Newcomer") == ClientsStore::CreateResult::created; }},
        {"rename a client", [](auto &) {
             return ClientEditAction::save({kClient, "Acme Studio", ClientProfile::empty()}).kind
                 == ClientEditAction::Outcome::Kind::saved; }},
        {"edit a client's profile", [](auto &) {
             ClientProfile p = ClientProfile::empty();
             p.contactName = QStringLiteral("Jo");
             return ClientEditAction::save({kClient, kClient, p}).kind == ClientEditAction::Outcome::Kind::saved; }},
        {"delete a client", [](auto &) { return ClientsStore::deleteClient(kClient) == ClientsStore::DeleteResult::removed; }},
        {"mark an invoice paid", [](auto &) { return InvoiceActions::markPaid(firstInvoice()).outcome == Outcome::done; }},
        {"clear an invoice from the list", [](auto &) {
             return InvoiceActions::clearFromList(firstInvoice()).outcome == Outcome::done; }},
        {"add a session", [](auto &) { return SessionsStore::appendLog("Added", "2026-03-05", "Logic Pro", 900, std::nullopt); }},
        {"start an invoice", [](auto &) { return InvoicesStore::nextInvoiceNumber(2026).has_value(); }},
        {"file a session under a project", [](auto &) { return ProjectsStore::addSession("C", "Brand Film"); }},
        {"remember a draft", [](auto &) {
             NameLists d = ClientDraftsStore::loadAll();
             d.insert("Fresh", {"A"});
             return ClientDraftsStore::saveAll(d); }},
        {"save a planned project", [](auto &) {
             PlannedProject p = PlannedProject::makeNew();
             p.name = QStringLiteral("New film");
             return PlannedProjectsStore::upsert(p) == JsonFile::EditResult::Written; }},
        {"assign a session", [](auto &) {
             auto c = SessionAssignmentStore::loadAll();
             c.insert("c", "Brand Film");
             return SessionAssignmentStore::saveAll(c); }},
        {"clear a session from the Archive", [](auto &) { return HiddenArchiveSessionsStore::hide("A"); }},
        {"save invoice details", [](auto &) {
             PrefsStore::Snapshot s = PrefsStore::loadSnapshot();
             s.yourName = QStringLiteral("Mara Someone Else");
             PrefsNotifications notices;
             return PrefsStore::save(s, notices); }},
        {"change the idle settings", [](auto &) { return IdleSettingsStore::save({false, 25}); }},
        {"switch tab (window state)", [](auto &) {
             // writeField() gives no result and its write may still be under way, so
             // waitForWrites() keeps it inside the time when writes are refused. With no report to
             // judge, false is returned and the row rests on comparing the files.
             StateStore::writeField(StateStore::tabKey, QStringLiteral("projects"));
             StateStore::waitForWrites();
             return false; }},
        {"change a setting", [](auto &) {
             // Nothing here reports success either, so this row too is decided by the files alone.
             UserDefaults::open()->setValue("v2_theme", "light");
             return false; }},
        {"delete a session in the Archive", [](auto &) {
             // With InPlaceLogs the groups are there when refresh() returns, so group() can be
             // asked on the next line without waiting.
             InPlaceLogs logs;
             ArchiveData data(logs);
             data.refresh();
             const ArchiveGroup *group = data.group(QStringLiteral("A"));
             return group && ArchiveActions(data).deleteSession(*group).ok(); }},
        {"delete a session on the board", [](auto &) {
             ProjectsBoard board;
             board.data().refresh();
             const std::optional<SessionSummary> shown = board.data().sessionByName(QStringLiteral("A"));
             if (!shown)
                 return true; // fails the row: the session should be there
             board.edits().commitDelete(*shown);
             // The board tells of a failed delete through a toast, so no toast counts as reported
             // success.
             return !board.edits().toast().has_value(); }},
        {"generate an invoice", [](const TestEnvironment &env) {
             InvoiceGeneration::Request r;
             r.context.clientName = kClient;
             r.context.totalSeconds = 7200;
             r.context.sessionNames = {QStringLiteral("A"), QStringLiteral("B")};
             r.form.projectTitle = QStringLiteral("Brand Film");
             r.form.invoiceNumber = QStringLiteral("INV-2026-0008");
             r.form.issueDate = QDate(2026, 3, 4);
             r.form.rate = QStringLiteral("50");
             r.now = kNow;
             // The PDF goes to the data folder, where everything() looks, so a half-written one
             // would show up as a new path.
             Prompt prompt(env.dataDir());
             return InvoiceGeneration::run(r, prompt, &PDFInvoiceGenerator::render).outcome
                 == InvoiceGeneration::Result::Outcome::generated; }},
    };
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

private:
    // Adds a row per action for each fill point, named for instance "EFBIG, create a client, full
    // at the flush". That name can be given on the command line to run one case alone.
    void addRows(Kernel kernel)
    {
        const char *kernelName = kernel == Kernel::fileSizeLimit ? "EFBIG" : "ENOSPC";
        for (const QString &action : actions().keys()) {
            for (const FullAt at : {FullAt::flush, FullAt::write}) {
                // Two small numbers are all the idle settings ever hold.
                if (at == FullAt::write && action == QLatin1String("change the idle settings"))
                    continue;
                // The enums travel as int, because the type of each value must match its column;
                // the test casts them back.
                QTest::addRow("%s, %s, full at the %s", kernelName, qPrintable(action), at == FullAt::flush ? "flush" : "write")
                    << int(kernel) << action << int(at);
            }
        }
    }

private Q_SLOTS:
    void everyWriteKeepsEveryFile_data()
    {
        QTest::addColumn<int>("kernel");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("fullAt");
        addRows(Kernel::fileSizeLimit);
        addRows(Kernel::fullTmpfs);
    }

    void everyWriteKeepsEveryFile()
    {
        QFETCH(int, kernel);
        QFETCH(QString, action);
        QFETCH(int, fullAt);
        const FullAt at = FullAt(fullAt);
        TestEnvironment env;
        // Declared after env and so destroyed before it: the disk is mounted on folders inside env
        // and has to go first.
        std::optional<FullDisk> disk;
        if (Kernel(kernel) == Kernel::fullTmpfs) {
            // 24 << 20 is 24 MiB. Mounting over a folder hides what it held, so this comes before
            // seed().
            disk.emplace(QStringList{env.root() + QStringLiteral("/data"), env.configDir()}, qint64(24) << 20);
            if (!disk->isMounted())
                QSKIP(qPrintable(disk->skipReason()));
        }
        seed(env, at);
        // Read after seeding and before anything is refused; this is the state that must survive
        // the action.
        const QMap<QString, QByteArray> before = everything(env);

        bool reported = true;
        if (disk) {
            // With nothing left even a few new bytes fail. With 64 KiB left a large file starts
            // well and fails partway.
            disk->fillLeaving(at == FullAt::flush ? 0 : 64 * 1024);
            reported = actions().value(action)(env);
            disk->drain();
        } else {
            // Below the smallest file, or inside the large ones.
            const FileSizeLimit full(at == FullAt::flush ? 1 : 96 * 1024);
            reported = actions().value(action)(env);
        }
        QVERIFY2(!reported, "the action reported success");
        const QMap<QString, QByteArray> after = everything(env);
        // The paths are compared first, which catches a lost file or a leftover one; the loop then
        // names the first file whose bytes differ.
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" changed")));
    }

    // What the user reads names the file and the cause, from the first file refused.
    void failureSaysWhichFileAndWhy_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        // Every row expects the words for EFBIG, as this test uses only the file size limit and no
        // full disk.
        const QString tail = QStringLiteral(": the file is too large. Nothing was changed.");
        QTest::newRow("create a client") << "create a client" << "Couldn't save clients.json" + tail;
        QTest::newRow("rename a client") << "rename a client" << "Couldn't save clients.json" + tail;
        QTest::newRow("add a session") << "add a session" << "Couldn't save sessions.json" + tail;
        QTest::newRow("mark an invoice paid") << "mark an invoice paid" << "Couldn't save invoices.json" + tail;
        // The PDF is named, not invoices.json, and its name joins the invoice number and the
        // client.
        QTest::newRow("generate an invoice") << "generate an invoice" << "Couldn't save INV-2026-0008_Acme.pdf" + tail;
    }

    void failureSaysWhichFileAndWhy()
    {
        QFETCH(QString, action);
        TestEnvironment env;
        seed(env, FullAt::flush);
        QString message;
        {
            // One byte is all a file may hold until this block ends. The message is therefore made
            // inside and compared outside.
            const FileSizeLimit full(1);
            if (action == QLatin1String("create a client"))
                message = ClientsStore::message(ClientsStore::createClient("Newcomer"));
            else if (action == QLatin1String("rename a client"))
                message = ClientEditAction::save({kClient, "Acme Studio", ClientProfile::empty()}).message;
            else if (action == QLatin1String("generate an invoice")) {
                // No hours, rate or title are set here, unlike in actions(), and the run still
                // gets as far as writing the PDF.
                InvoiceGeneration::Request r;
                r.context.clientName = kClient;
                r.form.invoiceNumber = QStringLiteral("INV-2026-0008");
                r.now = kNow;
                Prompt prompt(env.dataDir());
                message = InvoiceGeneration::run(r, prompt, &PDFInvoiceGenerator::render).message;
            } else {
                // These actions return only a bool, so the words come from saveFailed(), which
                // reports the trouble the action has just left behind and must be called right
                // after it. The text "fallback" in the result would mean that none was noted.
                QVERIFY(!actions().value(action)(env));
                message = FileTrouble::saveFailed(QStringLiteral("fallback"));
            }
        }
        QTEST(message, "message");
    }

    void causeInWords_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("words");
        // Some causes share their words: a used-up quota reads as a full disk, and EIO and EROFS
        // both as a refused write. The words start small and carry no full stop because they go in
        // the middle of a message, after "Couldn't save clients.json: ".
        QTest::newRow("ENOSPC") << ENOSPC << "the disk is full";
        QTest::newRow("EDQUOT") << EDQUOT << "the disk is full";
        QTest::newRow("EFBIG") << EFBIG << "the file is too large";
        QTest::newRow("EIO") << EIO << "the disk refused the write";
        QTest::newRow("EROFS") << EROFS << "the disk refused the write";
        QTest::newRow("EACCES") << EACCES << "permission denied";
    }

    void causeInWords()
    {
        // The words depend on the error number alone, so no environment and no failing write are
        // needed.
        QFETCH(int, error);
        QTEST(FileTrouble::writeCause(error), "words");
    }
};

// Fonts and text drawing in Qt need a GUI application object, which the guiless main does not
// create; the invoice action renders a PDF.
QTEST_MAIN(TestFullDisk)
#include "tst_full_disk.moc"
