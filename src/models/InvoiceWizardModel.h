#pragma once

#include "models/InvoiceWizardContext.h"

#include <QDate>
#include <QString>
#include <optional>

// What the user has typed into the invoice wizard. Texts are kept as typed; the
// figures are read from them on demand.
struct InvoiceWizardForm
{
    QString projectTitle;
    QString invoiceNumber;
    QDate issueDate;
    QString dueTerms = QStringLiteral("Net 15");
    QString rate = QStringLiteral("0");
    QString taxPct = QStringLiteral("0");
    QString notes;
    QString details = QStringLiteral("Project work delivered per agreement.");

    bool operator==(const InvoiceWizardForm &) const = default;
};

// The figures an invoice is generated with, read from the form once so the screen,
// the PDF and the ledger agree to the cent.
struct InvoiceFigures
{
    double rate = 0;      // 0 when unreadable
    double hours = 0;
    double taxPct = 0;    // 0 when unreadable
    double subtotal = 0;  // not rounded; shown rounded as the others are
    double taxAmount = 0; // rounded to cents, halves away from zero
    double total = 0;     // rounded to cents, halves away from zero

    static InvoiceFigures of(const InvoiceWizardForm &form, qint64 totalSeconds);
};

// The wizard's state and rules without any widget: the preload, the strict reading
// of numbers and the figures that follow every keystroke.
class InvoiceWizardModel
{
public:
    InvoiceWizardModel(InvoiceWizardContext context, const QDate &today);

    const InvoiceWizardContext &context() const { return m_context; }
    InvoiceWizardForm &form() { return m_form; }
    const InvoiceWizardForm &form() const { return m_form; }

    // Fills the form from the context and the user's files, once however often the
    // sheet is shown. Takes the next invoice number from the counter; when the
    // counter cannot record it the number stays empty for the user to type.
    void preload();
    bool loaded() const { return m_loaded; }

    bool saving() const { return m_saving; }
    void setSaving(bool saving) { m_saving = saving; }
    const std::optional<QString> &saveError() const { return m_saveError; }
    void setSaveError(std::optional<QString> message) { m_saveError = std::move(message); }

    InvoiceFigures figures() const { return InvoiceFigures::of(m_form, m_context.totalSeconds); }
    bool canGenerate() const;

    // The whole text as a finite decimal number in the C locale's form: optional
    // sign, digits with "." and an optional exponent. Blanks, grouping, currency
    // signs, hexadecimal, infinity and not-a-number make it unreadable.
    static std::optional<double> readNumber(const QString &text);
    // Trimmed of white space and line breaks, as the title is filed.
    static QString trimmedTitle(const QString &title);
    // "12h 05m": whole hours and minutes, seconds dropped.
    static QString billedTimeText(qint64 seconds);
    // The summary's tax value: "7.25%  $6.53", or "0%" without a positive reading.
    static QString taxRowText(const QString &taxPct, double taxAmount);
    // The shortest text that reads back as the same rate, always with a decimal
    // point or an exponent: 75 gives "75.0", 1e16 "1e+16".
    static QString rateText(double rate);
    // The rate remembered for exactly this title, when it is a number or a
    // readable text.
    static std::optional<double> rememberedRate(const QString &projectTitle);

    static QString numberNotReserved();

private:
    InvoiceWizardContext m_context;
    InvoiceWizardForm m_form;
    bool m_loaded = false;
    bool m_saving = false;
    std::optional<QString> m_saveError;
};
