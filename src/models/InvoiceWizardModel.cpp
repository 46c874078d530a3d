/*
 * Fills the wizard's form once from stored preferences, decides whether it can be generated, and
 * turns its text into amounts. Rate and tax stay text in the form and go through `readNumber` both
 * in `canGenerate` and in `InvoiceFigures::of`, so the check and the amounts read them alike.
 */
#include "models/InvoiceWizardModel.h"

#include "data/FileTrouble.h"
#include "data/InvoicesStore.h"
#include "data/PrefsStore.h"
#include "pdf/PDFInvoiceGenerator.h"

#include <QJsonObject>
#include <charconv>
#include <cmath>

using PDFInvoiceGenerator::roundedToCents;

InvoiceFigures InvoiceFigures::of(const InvoiceWizardForm &form, qint64 totalSeconds)
{
    InvoiceFigures f;
    f.rate = InvoiceWizardModel::readNumber(form.rate).value_or(0);
    f.hours = double(totalSeconds) / 3600.0;
    f.taxPct = InvoiceWizardModel::readNumber(form.taxPct).value_or(0);
    f.subtotal = f.rate * f.hours;
    // With 5000 seconds at 88 and 10% tax, the subtotal is 122.222..., the tax 12.22 and the total
    // 12.22 + 122.22 = 134.44.
    f.taxAmount = roundedToCents(f.subtotal * f.taxPct / 100);
    // From the subtotal as shown, so that the three shown figures add up.
    f.total = roundedToCents(f.taxAmount + roundedToCents(f.subtotal));
    return f;
}

InvoiceWizardModel::InvoiceWizardModel(InvoiceWizardContext context, const QDate &today)
    : m_context(std::move(context))
{
    m_form.issueDate = today;
}

void InvoiceWizardModel::preload()
{
    // A second run would ask for another invoice number and overwrite what the user has typed
    // since.
    if (m_loaded)
        return;
    m_loaded = true;
    m_form.projectTitle = m_context.defaultProjectTitle;
    if (const std::optional<QString> number = InvoicesStore::nextInvoiceNumber())
        m_form.invoiceNumber = *number;
    else
        m_saveError = FileTrouble::saveFailed(numberNotReserved()); // never show a number the counter did not record

    const PrefsStore::Snapshot snapshot = PrefsStore::loadSnapshot();
    if (!snapshot.dueDate.isEmpty())
        m_form.dueTerms = snapshot.dueDate;
    if (!snapshot.tax.isEmpty())
        m_form.taxPct = snapshot.tax;
    if (!snapshot.notes.isEmpty())
        m_form.notes = snapshot.notes;

    const std::optional<double> rate = rememberedRate(m_context.defaultProjectTitle);
    // A missing, zero or negative rate shows as "0", which `canGenerate` refuses until the user
    // enters one.
    m_form.rate = rate && *rate > 0 ? rateText(*rate) : QStringLiteral("0");
}

bool InvoiceWizardModel::canGenerate() const
{
    if (m_saving || trimmedTitle(m_form.projectTitle).isEmpty())
        return false;
    const std::optional<double> rate = readNumber(m_form.rate);
    if (!rate || !(*rate > 0))
        return false;
    // A negative tax would print "0%" over a lowered total: figures that do not add up.
    if (readNumber(m_form.taxPct).value_or(0) < 0)
        return false;
    const InvoiceFigures f = figures();
    // Finite inputs can still overflow when multiplied: a rate of 1e308 over 10 hours is infinite.
    return std::isfinite(f.subtotal) && std::isfinite(f.total);
}

std::optional<double> InvoiceWizardModel::readNumber(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // from_chars takes no "+"; the C reading does, once, before the digits.
    if (bytes.startsWith('+')) {
        bytes.remove(0, 1);
        // Without this check "+-5" would lose its plus and read as -5.
        if (bytes.startsWith('-') || bytes.startsWith('+'))
            return std::nullopt;
    }
    if (bytes.isEmpty())
        return std::nullopt;
    const char *first = bytes.constData();
    const char *last = first + bytes.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The whole text must be used up, so "88 " and "88,5" are no numbers rather than 88.
    // `from_chars` also accepts "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString InvoiceWizardModel::trimmedTitle(const QString &title)
{
    return title.trimmed();
}

QString InvoiceWizardModel::billedTimeText(qint64 seconds)
{
    return PDFInvoiceGenerator::quantityText(seconds);
}

QString InvoiceWizardModel::taxRowText(const QString &taxPct, double taxAmount)
{
    const std::optional<double> pct = readNumber(taxPct);
    if (!pct || !(*pct > 0))
        return QStringLiteral("0%");
    return QString::asprintf("%g", *pct) + QStringLiteral("%  $") + PDFInvoiceGenerator::formatMoney(taxAmount);
}

QString InvoiceWizardModel::rateText(double rate)
{
    char buffer[64];
    // Gives the shortest text that reads back as the same double. 88 comes out as "88" and gets
    // ".0" below, while a text with an exponent stays as it is.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rate);
    if (error != std::errc())
        return QStringLiteral("0");
    QString text = QString::fromLatin1(buffer, end - buffer);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> InvoiceWizardModel::rememberedRate(const QString &projectTitle)
{
    const QJsonValue rates = PrefsStore::readAll().value(QLatin1StringView("rates"));
    if (!rates.isObject())
        return std::nullopt;
    const QJsonValue entry = rates.toObject().value(projectTitle);
    // A rate may be stored as a number or as text; text follows the same rules as the form's own
    // fields.
    if (entry.isDouble())
        return entry.toDouble();
    if (entry.isString())
        return readNumber(entry.toString());
    return std::nullopt;
}

QString InvoiceWizardModel::numberNotReserved()
{
    return QStringLiteral("Couldn't reserve the invoice number.");
}
