/*
 * Changes the invoice ledger, works out overdue invoices, hands out invoice numbers and finds or
 * archives PDFs. Ledger changes go through editLedger, which works on generic JSON objects, so
 * keys this code does not know survive an edit. The overdue figures use decoded records instead
 * and take the time from Clock. The invoice counter lives in a separate prefs file, and the ledger
 * is consulted there only to step over numbers already taken.
 */
#include "data/InvoicesStore.h"

#include "data/AppDataPaths.h"
#include "platform/AtomicFile.h"
#include "data/InvoiceDates.h"
#include "data/JsonDecode.h"
#include "data/JsonFile.h"
#include "data/PdfFileName.h"
#include "data/PrefsStore.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>
#include <limits>

namespace InvoicesStore {

namespace {

constexpr QLatin1StringView kInvoiceCount{"invoice_count"};
constexpr qint64 kDefaultTermDays = 15;
// Beyond this many days no calendar date can be formed.
constexpr qint64 kMaxTermDays = 3'000'000;
// A one-page invoice is a few hundred KiB; anything far larger is not one of ours.
constexpr qint64 kMaxPdfBytes = qint64(64) << 20;

bool allObjects(const QJsonArray &array)
{
    for (const QJsonValue &v : array) {
        if (!v.isObject())
            return false;
    }
    return true;
}

// Read-modify-write of the ledger as a list of generic objects. A ledger holding
// anything else counts as unusable and is left alone.
JsonFile::EditResult editLedger(const std::function<bool(QJsonArray &)> &edit)
{
    // A false from the callback means "don't write", whether the ledger was bad or the edit found
    // nothing to do. The flag keeps the two apart, so that callers see Refused for the first.
    bool refused = false;
    const auto result = JsonFile::editArray(kInvoicesFileName, [&](QJsonArray &ledger) {
        if (!allObjects(ledger)) {
            refused = true;
            return false;
        }
        return edit(ledger);
    }, JsonFile::Format::Pretty, RegularFile::kLedgerMaxBytes);
    return refused ? JsonFile::EditResult::Refused : result;
}

QString textOf(const QJsonObject &entry, QLatin1StringView key)
{
    return entry.value(key).toString(); // absent or not a text: empty
}

// A line that is not an object makes the whole result empty, while a line whose name is not a text
// is just passed over.
QStringList projectNames(const QJsonObject &entry)
{
    QStringList names;
    const QJsonValue projects = entry.value(QLatin1StringView("projects"));
    if (!projects.isArray() || !allObjects(projects.toArray()))
        return names;
    for (const QJsonValue &line : projects.toArray()) {
        const QJsonValue name = line.toObject().value(QLatin1StringView("name"));
        if (name.isString())
            names.append(name.toString());
    }
    return names;
}

// The ids of the ledger's entries; none when it cannot be read, so that the counter
// alone decides, as it did before there was a ledger to look at.
QSet<QString> ledgerIds()
{
    QSet<QString> ids;
    const JsonFile::Read ledger =
        JsonFile::read(kInvoicesFileName, JsonFile::TopLevel::Array, RegularFile::kLedgerMaxBytes);
    if (ledger.state != RegularFile::State::Good)
        return ids;
    for (const QJsonValue &entry : ledger.value.toArray()) {
        // An entry that is not an object becomes an empty one here and adds no id, so the other
        // entries' ids still count.
        const QJsonValue id = entry.toObject().value(QLatin1StringView("id"));
        if (id.isString())
            ids.insert(id.toString());
    }
    return ids;
}

// Four digits are the least width of the counter, not a limit: in 2025, 7 gives INV-2025-0007 and
// 12345 gives INV-2025-12345.
QString invoiceNumber(int year, qint64 counter)
{
    return QString::asprintf("INV-%04d-%04lld", year, static_cast<long long>(counter));
}

// A name appears more than once when several paid invoices share a project. The test for "paid" is
// exact, as in isMarkedPaid.
QStringList paidProjectsExcept(const QJsonArray &ledger, qsizetype except)
{
    QStringList names;
    for (qsizetype i = 0; i < ledger.size(); ++i) {
        const QJsonObject entry = ledger.at(i).toObject();
        if (i != except && entry.value(QLatin1StringView("status")) == QLatin1StringView("paid"))
            names += projectNames(entry);
    }
    return names;
}

// Finds the first entry with the same id and generated_at, lets the given function change it, and
// reports its projects along with those that other paid invoices still cover. Both parts must
// match, so two invoices with one number but different times are told apart. A part that is
// missing compares as an empty text.
Mark setStatus(const InvoiceRecord &invoice, const std::function<void(QJsonObject &)> &mark)
{
    const QString id = invoice.id.value_or(QString());
    const QString generatedAt = invoice.generated_at.value_or(QString());
    Mark done;
    const auto result = editLedger([&](QJsonArray &ledger) {
        for (qsizetype i = 0; i < ledger.size(); ++i) {
            QJsonObject entry = ledger.at(i).toObject();
            if (textOf(entry, QLatin1StringView("id")) != id
                || textOf(entry, QLatin1StringView("generated_at")) != generatedAt)
                continue;
            mark(entry);
            done.projectNames = projectNames(entry);
            done.stillPaidProjects = paidProjectsExcept(ledger, i);
            ledger.replace(i, entry);
            return true;
        }
        // No entry matched: nothing is written, and the result is reported as notFound below.
        return false;
    });
    // The project names gathered in the callback go out only when the ledger was written. The
    // other outcomes carry empty lists, so a caller cannot act on a change that did not reach the
    // file.
    switch (result) {
    case JsonFile::EditResult::Written: done.outcome = Mark::Outcome::marked; return done;
    case JsonFile::EditResult::Unchanged: return Mark{Mark::Outcome::notFound, {}, {}};
    case JsonFile::EditResult::Refused: return Mark{Mark::Outcome::unreadable, {}, {}};
    case JsonFile::EditResult::WriteFailed: break;
    }
    return Mark{Mark::Outcome::writeFailed, {}, {}};
}

// Whole calendar days from `from` to `to`, truncated toward zero.
qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to)
{
    // daysTo compares dates only, so a last day that is not yet complete is taken off again. From
    // March 1, 18:00 to March 3, 09:00 the dates are 2 apart, but March 3, 18:00 is still ahead,
    // so the result is 1.
    qint64 days = from.date().daysTo(to.date());
    if (days > 0 && from.addDays(days) > to)
        --days;
    else if (days < 0 && from.addDays(days) < to)
        ++days;
    return days;
}

bool namedPdf(const QString &fileName)
{
    return fileName.endsWith(QLatin1StringView(".pdf"), Qt::CaseInsensitive);
}

} // namespace

bool append(const QJsonObject &record)
{
    return editLedger([&](QJsonArray &ledger) {
               ledger.append(record);
               return true;
           })
        == JsonFile::EditResult::Written;
}

Mark markPaid(const InvoiceRecord &invoice)
{
    // The user's local date, which can differ from the UTC date around midnight.
    const QString today = InvoiceDates::formatLong(Clock::now().toLocalTime().date());
    return setStatus(invoice, [&](QJsonObject &entry) {
        entry.insert(QLatin1StringView("status"), QStringLiteral("paid"));
        entry.insert(QLatin1StringView("paid_date"), today);
    });
}

Mark markUnpaid(const InvoiceRecord &invoice)
{
    return setStatus(invoice, [](QJsonObject &entry) {
        entry.insert(QLatin1StringView("status"), QStringLiteral("unpaid"));
        entry.insert(QLatin1StringView("paid_date"), QJsonValue::Null);
    });
}

// Renames the client in the entries whose name matches exactly and returns how many changed. None
// means that the write failed; a ledger that cannot be used gives 0, just as one without a match
// does.
std::optional<int> updateClientName(const QString &from, const QString &to)
{
    int changed = 0;
    const auto result = editLedger([&](QJsonArray &ledger) {
        for (qsizetype i = 0; i < ledger.size(); ++i) {
            QJsonObject entry = ledger.at(i).toObject();
            const QJsonValue client = entry.value(QLatin1StringView("client_name"));
            if (!client.isString() || client.toString() != from)
                continue;
            entry.insert(QLatin1StringView("client_name"), to);
            ledger.replace(i, entry);
            ++changed;
        }
        // With no match this is false, which spares the file a rewrite.
        return changed > 0;
    });
    if (result == JsonFile::EditResult::WriteFailed)
        return std::nullopt;
    return result == JsonFile::EditResult::Written ? changed : 0;
}

// Takes the first run of digits that forms a number, wherever it stands in the text. "Net 30"
// gives 30, and "Due on receipt" has no digits and gives the default of 15.
qint64 paymentTermDays(const QString &terms)
{
    qsizetype i = 0;
    while (i < terms.size()) {
        if (!terms.at(i).isDigit()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool ascii = true;
        for (; i < terms.size() && terms.at(i).isDigit(); ++i)
            ascii = ascii && terms.at(i).unicode() < 128;
        // A run with digits of another script, or too long for 64 bits, is no number.
        bool ok = false;
        const qint64 days = ascii ? terms.mid(start, i - start).toLongLong(&ok, 10) : 0;
        // After a refused run, i already stands behind it, so the search goes on with the rest of
        // the text.
        if (ok)
            return days;
    }
    return kDefaultTermDays;
}

// Counts whole days from local midnight of the due day. An invoice issued on March 5, 2025 with
// "Net 15" is due on March 20: at noon that day the result is 0, and at noon on March 21 it is 1.
// A paid invoice, or one whose issue date cannot be read, gives 0.
qint64 overdueDays(const InvoiceRecord &invoice)
{
    if (invoice.isMarkedPaid())
        return 0;
    if (!invoice.issue_date || invoice.issue_date->isEmpty())
        return 0;
    const auto issued = InvoiceDates::parseIssueDate(*invoice.issue_date);
    if (!issued)
        return 0;
    const qint64 termDays = paymentTermDays(invoice.due.value_or(QStringLiteral("Net 15")));
    // Tested before the addition, so that a huge number in the terms does not reach the date
    // arithmetic.
    if (termDays > kMaxTermDays)
        return 0;
    const QDateTime due = issued->startOfDay().addDays(termDays);
    if (!due.isValid())
        return 0;
    const qint64 days = wholeDaysBetween(due, Clock::now().toLocalTime());
    return days > 0 ? days : 0;
}

int overdueCount()
{
    return overdueCount(InvoiceLedger::load());
}

int overdueCount(const QList<InvoiceRecord> &ledger)
{
    int count = 0;
    for (const InvoiceRecord &invoice : ledger) {
        if (!invoice.isMarkedPaid() && overdueDays(invoice) > 0)
            ++count;
    }
    return count;
}

// The counter runs on across years; the year only shapes the text and so decides which ids clash.
// With a stored count of 6 and INV-2025-0007 already in the ledger, a call for 2025 returns
// INV-2025-0008 and stores 8.
std::optional<QString> nextInvoiceNumber(std::optional<int> year)
{
    const int y = year.value_or(Clock::now().toLocalTime().date().year());
    // A counter set back by hand, or an older copy of the prefs, would hand out a
    // number an invoice already carries.
    const QSet<QString> taken = ledgerIds();
    qint64 next = 0;
    const auto result = JsonFile::editObject(kInvoicePrefsFileName, [&](QJsonObject &prefs) {
        const qint64 counter = JsonDecode::wholeNumber(prefs.value(kInvoiceCount)).value_or(0);
        // Adding one to the largest value would overflow, so nothing is written and the caller
        // gets no number.
        if (counter == std::numeric_limits<qint64>::max())
            return false;
        next = counter + 1;
        while (next < std::numeric_limits<qint64>::max() && taken.contains(invoiceNumber(y, next)))
            ++next;
        prefs.insert(kInvoiceCount, next);
        return true;
    });
    // A number the counter does not hold would be handed out again next time.
    if (result != JsonFile::EditResult::Written)
        return std::nullopt;
    return invoiceNumber(y, next);
}

// Tries pdf_path before the archive copy and returns the first that exists and is named as a PDF.
// Only the names are judged, not the contents, and for a link the link's own path is returned.
std::optional<QString> resolvePDF(const InvoiceRecord &invoice)
{
    for (const auto &path : {invoice.pdf_path, invoice.archive_pdf_path}) {
        if (!path || path->isEmpty())
            continue;
        const QFileInfo info(*path);
        // A link counts by what it leads to as well as by its own name.
        if (info.isFile() && namedPdf(info.fileName()) && namedPdf(QFileInfo(info.canonicalFilePath()).fileName()))
            return info.absoluteFilePath();
    }
    return std::nullopt;
}

QString archiveFileName(const QString &invoiceId, const QString &generatedAt)
{
    QString time = generatedAt;
    // "2025-03-14T09:30:00Z" becomes "2025-03-14T09-30-00Z".
    time.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char(' '), QLatin1Char('_'));
    // Both texts come from an editable form or ledger: one flat name inside the
    // archive folder, short enough to be written.
    return PdfFileName::fitted(PdfFileName::withoutSeparators(invoiceId),
                               QLatin1Char('_') + PdfFileName::withoutSeparators(time));
}

std::optional<QString> archivePDFCopy(const QString &sourcePath, const QString &invoiceId,
                                      const QString &generatedAt)
{
    const QString folder = AppDataPaths::filePath(kInvoiceArchiveFolderName);
    // Has to come before mkpath: without a data folder there is no proper place in which to create
    // the archive.
    if (AppDataPaths::appSupportDir().isEmpty())
        return std::nullopt;
    QDir().mkpath(folder);
    const RegularFile::Read source = RegularFile::read(sourcePath, kMaxPdfBytes);
    if (source.state != RegularFile::State::Good)
        return std::nullopt;
    // The same id and time lead to the same target, so archiving an invoice again does not add a
    // second file.
    const QString target = folder + QLatin1Char('/') + archiveFileName(invoiceId, generatedAt);
    if (!AtomicFile::write(target, source.bytes))
        return std::nullopt;
    return target;
}

} // namespace InvoicesStore
