/*
 * Decodes the invoice ledger from JSON into typed records and answers questions about their
 * identity and paid state. The file's bytes go from read to decode, which hands the entries to
 * decodeEntry, and that hands the project lines to decodeLine. One bad line fails its entry, and
 * one bad entry fails the whole ledger.
 */
#include "data/InvoiceRecord.h"

#include "data/AppDataPaths.h"
#include "data/JsonDecode.h"
#include "data/JsonFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using namespace JsonDecode;

bool InvoiceRecord::isMarkedPaid() const
{
    return status == QLatin1StringView("paid");
}

bool InvoiceRecord::countsAsPaid() const
{
    // A missing status is not paid; testing it first also keeps the dereference valid.
    return status && status->compare(QLatin1StringView("paid"), Qt::CaseInsensitive) == 0;
}

QString InvoiceRecord::compoundKey() const
{
    // The separator stays even when a side is missing: an id "INV-2025-0007" without a time gives
    // "INV-2025-0007|".
    return id.value_or(QString()) + u'|' + generated_at.value_or(QString());
}

namespace {

std::optional<InvoiceProject> decodeLine(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    InvoiceProject p;
    // The chain stops at the first field its helper refuses, and the partly filled line is
    // dropped.
    if (!text(o, "name"_L1, p.name) || !text(o, "billing"_L1, p.billing) || !number(o, "rate"_L1, p.rate)
        || !number(o, "amount"_L1, p.amount) || !JsonDecode::wholeNumber(o, "seconds"_L1, p.seconds)
        || !text(o, "hours_str"_L1, p.hours_str))
        return std::nullopt;
    return p;
}

std::optional<InvoiceRecord> decodeEntry(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    InvoiceRecord r;
    if (!text(o, "id"_L1, r.id) || !text(o, "client_name"_L1, r.client_name)
        || !text(o, "issue_date"_L1, r.issue_date) || !text(o, "generated_at"_L1, r.generated_at)
        || !text(o, "billing_mode"_L1, r.billing_mode) || !number(o, "subtotal"_L1, r.subtotal)
        || !number(o, "tax_pct"_L1, r.tax_pct) || !number(o, "total"_L1, r.total)
        || !text(o, "status"_L1, r.status) || !text(o, "paid_date"_L1, r.paid_date) || !text(o, "due"_L1, r.due)
        || !text(o, "pdf_path"_L1, r.pdf_path) || !text(o, "archive_pdf_path"_L1, r.archive_pdf_path))
        return std::nullopt;
    const QJsonValue projects = o.value("projects"_L1);
    // Absent projects leave the field unset, while an empty array sets it to an empty list, so
    // readers can tell the two apart.
    if (!isAbsent(projects)) {
        if (!projects.isArray())
            return std::nullopt;
        QList<InvoiceProject> lines;
        for (const QJsonValue &v : projects.toArray()) {
            auto line = decodeLine(v);
            if (!line)
                return std::nullopt;
            lines.append(*line);
        }
        r.projects = std::move(lines);
    }
    return r;
}

} // namespace

namespace InvoiceLedger {

std::optional<QList<InvoiceRecord>> decode(const QByteArray &bytes)
{
    const JsonFile::Read read = JsonFile::parse(bytes, JsonFile::TopLevel::Array);
    if (read.state != JsonFile::State::Good)
        return std::nullopt;
    QList<InvoiceRecord> records;
    for (const QJsonValue &v : read.value.toArray()) {
        auto record = decodeEntry(v);
        // Returning the entries read so far would pass for a complete ledger.
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

Read read()
{
    const RegularFile::Read file = RegularFile::read(AppDataPaths::filePath(kInvoicesFileName),
                                                     RegularFile::kLedgerMaxBytes);
    // A missing file is the one case that is usable without being decoded.
    if (file.state != RegularFile::State::Good)
        return Read{file.state == RegularFile::State::Missing, {}};
    std::optional<QList<InvoiceRecord>> records = decode(file.bytes);
    if (!records)
        return Read{false, {}};
    return Read{true, std::move(*records)};
}

QList<InvoiceRecord> load()
{
    // Drops the usable flag, so an empty list does not prove that there are no invoices. Code that
    // must know the difference has to call read.
    return read().records;
}

} // namespace InvoiceLedger
