/*
 * Fills the data folder from one seed. The session log comes first, then the planned projects and
 * corrections, then the invoices, whose titles, rates and first paid key are gathered in a Ledger;
 * clients, bundles, the hidden invoice and the stored rates are derived from it, so the ledger has
 * to be written before them. One Dice runs through all the steps, so a draw added, dropped or
 * moved changes what comes after it. The first step that fails ends the run and its name is
 * returned; files written before it stay.
 */
#include "DataFolderGenerator.h"

#include "SessionLogGenerator.h"

#include "data/AppDataPaths.h"
#include "data/ClientDraftsStore.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/HiddenList.h"
#include "data/InvoiceDates.h"
#include "data/InvoicesStore.h"
#include "data/PlannedProjectsStore.h"
#include "data/PrefsNotifications.h"
#include "data/PrefsStore.h"
#include "data/ProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "data/SessionRecords.h"
#include "pdf/PDFInvoiceGenerator.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <cmath>
#include <random>

using namespace Qt::StringLiterals;

namespace {

const QStringList kTerms{u"Net 15"_s, u"Net 30"_s, u"Due on receipt"_s, u"Net 7"_s};
const QStringList kColors{u"#E4572E"_s, u"#17BEBB"_s, u"#FFC914"_s, u"#2E282A"_s, u"#76B041"_s,
                          u"#7B5EA7"_s, u"#3A86FF"_s, u"#FF006E"_s};
const QStringList kBusinessTypes{u"Agency"_s, u"Broadcaster"_s, u"Record label"_s, u"Start-up"_s,
                                 u"Retail"_s, u"Non-profit"_s};

// Draws by modulo straight from the engine, whose numbers the C++ standard fixes, while the
// results of the standard distributions differ between libraries. below(n) gives 0 to n - 1 and
// needs n above 0.
class Dice
{
public:
    explicit Dice(quint64 seed) : m_random(seed) {}
    int below(int n) { return int(m_random() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937_64 m_random;
};

QDateTime utcAt(const QDate &day, int hour = 9)
{
    return QDateTime(day, QTime(hour, 0), Qt::UTC);
}

// Rounds to whole cents, so 33.333 becomes 33.33 and the stored amounts carry no further
// fractions.
double cents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

// Upcoming projects lie ahead, the ones in progress run now (some past their target)
// and the completed ones ended before the last day, half of them invoiced.
void planAround(PlannedProject &p, int i, const QDate &lastDay, Dice &dice)
{
    // The generator hands out the three states in turn, so i / 3 is the place within a state:
    // projects 0, 1 and 2 are each first in theirs, 3, 4 and 5 second.
    p.sortIndex = i / 3;
    p.estimatedHours = 10.0 + dice.below(70);
    if (dice.chance(70))
        p.price = 800.0 + 100.0 * dice.below(40);
    switch (p.status) {
    case ProjectStatus::completed: {
        // The start lies 120 to 319 days back and the end 20 to 79 days after it, so the work was
        // done at least 41 days before the last day.
        const QDate start = lastDay.addDays(-120 - dice.below(200));
        const QDate done = start.addDays(20 + dice.below(60));
        p.startDate = utcAt(start);
        p.targetDate = utcAt(start.addDays(30));
        p.completedDate = utcAt(done);
        // Completed projects have the indexes 0, 3, 6, 9 and so on, so the even ones are every
        // second of them.
        if (i % 2 == 0)
            p.invoicedAt = utcAt(done.addDays(3));
        break;
    }
    case ProjectStatus::inProgress: {
        const QDate start = lastDay.addDays(-10 - dice.below(80));
        p.startDate = utcAt(start);
        // The target falls between 10 days before and 39 days after the last day, but at least
        // three weeks after the start. A project begun 10 days ago is therefore due in 11 days at
        // the earliest.
        p.targetDate = utcAt(qMax(start.addDays(21), lastDay.addDays(-10 + dice.below(50))));
        break;
    }
    case ProjectStatus::upcoming:
        // The target is counted from the start date, so the two are set together or not at all.
        if (dice.chance(60)) {
            p.startDate = utcAt(lastDay.addDays(7 + dice.below(50)));
            p.targetDate = utcAt(p.startDate->date().addDays(21 + dice.below(40)));
        }
        if (dice.chance(40))
            p.notes = u"Kick-off call booked; brief in the shared folder."_s;
        break;
    }
}

// Adds dates, prices and notes to the generated projects and saves them in one go. An entry that
// fromJson rejects ends the run before anything is saved; bytes that are no JSON array give an
// empty list, which is saved as such.
bool writePlanned(const QByteArray &generated, const QDate &lastDay, Dice &dice)
{
    QList<PlannedProject> projects;
    const QJsonArray array = QJsonDocument::fromJson(generated).array();
    for (int i = 0; i < array.size(); ++i) {
        std::optional<PlannedProject> p = PlannedProject::fromJson(array[i].toObject());
        if (!p)
            return false;
        planAround(*p, i, lastDay, dice);
        projects.append(*p);
    }
    return PlannedProjectsStore::saveAll(projects);
}

bool writeCorrections(const QByteArray &generated)
{
    SessionAssignmentStore::Corrections corrections;
    const QJsonObject object = QJsonDocument::fromJson(generated).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        corrections.insert(it.key(), it.value().toString());
    return SessionAssignmentStore::saveAll(corrections);
}

// What the invoices leave behind for the files written after them.
struct Ledger
{
    NameLists titlesByClient;       // "clients.json"
    QHash<QString, double> rates;   // title → last hourly rate
    // "<invoice id>|<generated_at>" of the earliest paid invoice; empty while none is paid.
    QString firstPaidKey;
};

// 3900 seconds give "1h 05m"; seconds short of a full minute are dropped.
QString hoursText(qint64 seconds)
{
    return u"%1h %2m"_s.arg(seconds / 3600).arg((seconds % 3600) / 60, 2, 10, QChar(u'0'));
}

// One invoice for every week of the log, billed to a client for one of its works.
// Old ones are mostly paid; the rest are unpaid, and those past their terms overdue.
// The page the program would have drawn for the entry, kept where it keeps archive copies.
bool renderArchiveCopy(const QJsonObject &entry, const QString &title, qint64 seconds, double rate)
{
    // The amounts are read back from the finished entry, so the page shows the same figures as the
    // ledger. Title, seconds and rate are passed in because the entry holds them only inside its
    // project line.
    InvoicePDFData d;
    d.yourName = u"Alex Rivera"_s;
    d.yourSite = u"rivera-studio.example"_s;
    d.yourLocation = u"Portland, OR"_s;
    d.clientName = entry.value("client_name").toString();
    d.invoiceNumber = entry.value("id").toString();
    d.issueDate = entry.value("issue_date").toString();
    d.dueTerms = entry.value("due").toString();
    d.notes = entry.value("notes").toString();
    d.projectName = title;
    d.totalSeconds = seconds;
    d.hourlyRate = rate;
    d.subtotal = entry.value("subtotal").toDouble();
    d.taxPct = entry.value("tax_pct").toDouble();
    d.taxAmount = entry.value("tax_amt").toDouble();
    d.total = entry.value("total").toDouble();
    const QString path = entry.value("archive_pdf_path").toString();
    return QDir().mkpath(QFileInfo(path).absolutePath()) && PDFInvoiceGenerator::render(d, path);
}

// Appends the invoices in order of issue and fills `ledger` along the way. Returns an empty string
// on success, else what failed.
QString writeLedger(const QDate &firstDay, const QDate &lastDay, Dice &dice, Ledger &ledger, bool renderPdfs)
{
    const QStringList clients = SessionLogGenerator::clientNames();
    const QStringList names = SessionLogGenerator::sessionNames();
    const qint64 span = firstDay.daysTo(lastDay);
    // 6000 rows span 200 days, so `span` is 199 and 28 invoices are written; a short log still
    // gets 8.
    const int count = int(qMax<qint64>(8, span / 7));
    for (int k = 0; k < count; ++k) {
        const int c = dice.below(int(clients.size()));
        const QString client = clients[c];
        // The first hundred session names have no suffix and run through the clients first, then
        // the works. Client 2 with work 3 is name 32, "Globex Brand Film".
        const QString title = names[c + int(clients.size()) * dice.below(10)];
        // Starts two weeks into the log and spreads the rest evenly. With a span of 199 and 28
        // invoices the first is issued on day 14 and the last on day 192, so none lies past the
        // last day.
        const QDate issued = firstDay.addDays(14 + (span - 14) * k / count);
        const QString terms = kTerms[c % kTerms.size()];
        const qint64 days = InvoicesStore::paymentTermDays(terms);
        const qint64 age = issued.daysTo(lastDay);
        // 85 percent are paid once more than 60 days past their terms, 40 percent when merely past
        // them, 15 percent before that.
        const bool paid = dice.chance(age > days + 60 ? 85 : (age > days ? 40 : 15));

        // A title keeps the rate it was first billed at. The default is worked out even when the
        // title is known, so each invoice uses up one draw here either way.
        const double rate = ledger.rates.value(title, 60.0 + 5.0 * dice.below(18));
        ledger.rates.insert(title, rate);
        const qint64 seconds = 3600 * (3 + dice.below(36)) + 60 * dice.below(60);
        // 5 h 30 min at 95 an hour are 19800 seconds and 522.50; at 8 percent the tax is 41.80 and
        // the total 564.30.
        const double subtotal = cents(rate * double(seconds) / 3600.0);
        const double taxPct = (c % 3 == 0) ? 8.0 : 0.0;
        const double tax = cents(subtotal * taxPct / 100.0);

        const std::optional<QString> id = InvoicesStore::nextInvoiceNumber(issued.year());
        if (!id)
            return u"the invoice counter in invoice_prefs.json"_s;
        // A local time between 9:00 and 17:59, stored as UTC without a zone mark. It goes into the
        // archive file name and the key of the first paid invoice as well, so all three must use
        // this same string.
        const QString generatedAt = QDateTime(issued, QTime(9 + dice.below(9), dice.below(60), dice.below(60)))
                                        .toUTC().toString(u"yyyy-MM-ddTHH:mm:ss"_s);
        const QJsonObject line{{"name", title}, {"billing", u"hourly"_s}, {"rate", rate},
                               {"amount", subtotal}, {"seconds", seconds}, {"hours_str", hoursText(seconds)}};
        QJsonObject entry{{"id", *id}, {"client_name", client}, {"issue_date", InvoiceDates::formatLong(issued)},
                          {"generated_at", generatedAt}, {"billing_mode", u"hourly"_s},
                          {"subtotal", subtotal}, {"tax_pct", taxPct}, {"tax_amt", tax},
                          {"total", cents(subtotal + tax)}, {"status", paid ? u"paid"_s : u"unpaid"_s},
                          {"paid_date", QJsonValue::Null}, {"due", terms},
                          {"notes", u"Thank you for your business."_s}, {"projects", QJsonArray{line}},
                          {"pdf_path", QDir::homePath() + u"/Documents/Invoices/"_s + *id + u".pdf"_s},
                          {"archive_pdf_path", QJsonValue::Null}};
        if (paid)
            entry.insert("paid_date", InvoiceDates::formatLong(issued.addDays(qMin<qint64>(age, 3 + dice.below(int(days) + 10)))));
        if (k % 9 != 4) // now and then the archive copy could not be made
            entry.insert("archive_pdf_path", AppDataPaths::filePath(kInvoiceArchiveFolderName + u'/'
                                                                    + InvoicesStore::archiveFileName(*id, generatedAt)));
        // Drawn before the entry is appended, so a page that fails leaves no entry behind. Without
        // `renderPdfs` the entry still names its path, with no page drawn for it.
        if (renderPdfs && entry.value("archive_pdf_path").isString()
            && !renderArchiveCopy(entry, title, seconds, rate))
            return entry.value("archive_pdf_path").toString();
        if (!InvoicesStore::append(entry))
            return kInvoicesFileName;
        if (paid && ledger.firstPaidKey.isEmpty())
            ledger.firstPaidKey = *id + u'|' + generatedAt;
        QStringList &titles = ledger.titlesByClient[client];
        if (!titles.contains(title))
            titles.append(title);
    }
    return QString();
}

// Every session whose name is the title or the title with a suffix, billed under it.
NameLists bundlesFor(const NameLists &titlesByClient)
{
    const QStringList names = SessionLogGenerator::sessionNames();
    NameLists bundles;
    for (const QStringList &titles : titlesByClient) {
        for (const QString &title : titles) {
            QStringList &sessions = bundles[title];
            for (const QString &name : names) {
                // The space keeps a title from matching a longer word that begins with it. "Acme
                // Promo" collects itself, "Acme Promo grade1" and "Acme Promo v22".
                if (name == title || name.startsWith(title + u' '))
                    sessions.append(name);
            }
        }
    }
    return bundles;
}

ClientProfiles profilesFor(const QStringList &clients, Dice &dice)
{
    ClientProfiles profiles;
    for (int i = 0; i < clients.size() - 2; ++i) { // two clients never got a profile
        const QString &client = clients[i];
        ClientProfile p;
        p.color = kColors[i % kColors.size()];
        p.contactName = u"Sam "_s + client;
        p.contactEmail = u"billing@"_s + client.toLower() + u".example"_s;
        if (dice.chance(70))
            p.address = QString::number(10 + dice.below(900)) + u" Market Street\nSpringfield"_s;
        p.businessType = kBusinessTypes[i % kBusinessTypes.size()];
        if (i % 4 == 0)
            p.notes = u"Prefers one invoice a month."_s;
        profiles.insert(client, p);
    }
    return profiles;
}

QString writeClientsAndPrefs(const Ledger &ledger, Dice &dice)
{
    const QStringList clients = SessionLogGenerator::clientNames();
    const QStringList names = SessionLogGenerator::sessionNames();
    // A copy, because the empty entries added below belong in the client list but not in the
    // ledger.
    NameLists titles = ledger.titlesByClient;
    for (const QString &client : clients)
        titles[client]; // a client without invoices yet is still on the list
    if (!ClientsStore::saveAll(titles))
        return kClientsFileName;
    if (!ClientProfilesStore::saveAll(profilesFor(clients, dice)))
        return kClientProfilesFileName;
    // Sessions staged for the next invoice of two clients: their later variants.
    NameLists drafts;
    for (int c : {0, 1})
        drafts.insert(clients[c], {names[100 + c], names[200 + c]});
    if (!ClientDraftsStore::saveAll(drafts))
        return kClientDraftsFileName;
    if (!ProjectsStore::saveAll(bundlesFor(ledger.titlesByClient)))
        return kProjectsFileName;
    if (!HiddenInvoicesStore::write({ledger.firstPaidKey}))
        return kHiddenInvoicesFileName;
    if (!HiddenArchiveSessionsStore::write({names.last()}))
        return kHiddenArchiveSessionsFileName;

    PrefsStore::Snapshot me;
    me.yourName = u"Alex Rivera"_s;
    me.yourEmail = u"alex@rivera-studio.example"_s;
    me.yourSite = u"rivera-studio.example"_s;
    me.yourLoc = u"Portland, OR"_s;
    me.notes = u"Thank you for your business."_s;
    PrefsNotifications notifications;
    PrefsStore::save(me, notifications);
    for (auto it = ledger.rates.begin(); it != ledger.rates.end(); ++it)
        PrefsStore::setRate(it.key(), it.value());
    // Success is judged by reading the snapshot back and comparing it with what was saved.
    return PrefsStore::loadSnapshot() == me ? QString() : QString(kInvoicePrefsFileName);
}

} // namespace

namespace DataFolderGenerator {

QString write(const DataFolderOptions &options)
{
    if (!AppDataPaths::ensureSupportDir())
        return u"the data folder"_s;
    const GeneratedFolder folder = SessionLogGenerator::generate(options.rows, options.lastDay, options.seed);
    // Derived from the same seed, yet a different sequence from the one the session log is drawn
    // from.
    Dice dice(options.seed ^ 0x5eed);
    if (!AtomicFile::write(AppDataPaths::filePath(kSessionsFileName), folder.sessions))
        return kSessionsFileName;
    if (!writePlanned(folder.planned, options.lastDay, dice))
        return kPlannedProjectsFileName;
    if (!writeCorrections(folder.corrections))
        return kSessionAssignmentsFileName;
    // Both end days count: 200 days begin 199 days before the last. This has to agree with the
    // first day generate() works out, or the invoices and the log would cover different periods.
    const QDate firstDay = options.lastDay.addDays(1 - SessionLogGenerator::spanDays(options.rows));
    Ledger ledger;
    if (const QString failed = writeLedger(firstDay, options.lastDay, dice, ledger, options.renderPdfs); !failed.isEmpty())
        return failed;
    return writeClientsAndPrefs(ledger, dice);
}

} // namespace DataFolderGenerator
