#pragma once

#include "models/InvoiceWizardModel.h"
#include "pdf/InvoicePDFData.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

// Where the user wants the PDF. The program asks with a save dialog; tests answer
// themselves.
class SavePathPrompt
{
public:
    virtual ~SavePathPrompt() = default;
    // The chosen path, or none when the user cancelled.
    virtual std::optional<QString> ask(const QString &defaultFileName) = 0;
};

// One press of Generate, without any widget: check the files, ask for the path,
// render, file the sessions, archive, record, then the optional draft clearing and
// the remembered rate. A failure before the record leaves the files as they were.
namespace InvoiceGeneration {

using Renderer = std::function<bool(const InvoicePDFData &data, const QString &path)>;

struct Request
{
    InvoiceWizardContext context;
    InvoiceWizardForm form;
    QDateTime now; // the moment of generation
    // The caller's own writes of the same action, staged after the invoice's and put
    // in place with them: a crash or a full disk leaves all of them or none.
    std::function<void()> alongside;
};

struct Result
{
    enum class Outcome { generated, cancelled, failed };
    Outcome outcome = Outcome::cancelled;
    QString pdfPath;          // when generated
    QString message;          // when failed: the footer's text
    QString notice;           // when generated: what went wrong that the invoice can do without
};

Result run(const Request &request, SavePathPrompt &prompt, const Renderer &render);

// The pieces of the pass, each a plain function of the request.
QString defaultFileName(const QString &invoiceNumber, const QString &clientName);
QString generatedAtText(const QDateTime &now);
InvoicePDFData pdfData(const Request &request);
QJsonObject ledgerRecord(const Request &request, const QString &pdfPath, const std::optional<QString> &archivePath);

} // namespace InvoiceGeneration
