/*
 * Turns a filled-in wizard form into an invoice PDF, its ledger record and the filing of its
 * sessions, as one staged change. `run` drives the pass: it checks the files, asks for a path,
 * opens a batch and then calls the helpers in an order where later steps use earlier results, such
 * as the archive path that goes into the record. `pdfData` and `ledgerRecord` each work out their
 * figures from the same form and seconds, so the printed and the recorded amounts agree. An early
 * return after the batch is opened leaves it uncommitted.
 */
#include "models/InvoiceGeneration.h"

#include "data/ClientDraftsStore.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/FileTrouble.h"
#include "data/InvoiceDates.h"
#include "data/InvoiceGenerationFiles.h"
#include "data/InvoicesStore.h"
#include "data/PdfFileName.h"
#include "data/PrefsStore.h"
#include "data/ProjectsStore.h"
#include "models/InvoiceActions.h"
#include "platform/AtomicFile.h"
#include "style/BrandHex.h"

#include <QFileInfo>
#include <QJsonArray>

namespace InvoiceGeneration {

namespace {

Result failed(const QString &message)
{
    return Result{Result::Outcome::failed, QString(), message, QString()};
}

// Letters, combining marks and numbers of any script count, so an accented letter survives whether
// it is one code point or a base letter followed by a mark. Spaces, punctuation and symbols do
// not.
bool isNameCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// Files every billed session under the title and the title under the client.
bool file(const Request &request, const QString &title)
{
    // The first refusal ends the loop. Sessions added before it are only staged in the batch of
    // `run`, which gives up without committing when this returns false.
    for (const QString &session : request.context.sessionNames) {
        if (!ProjectsStore::addSession(session, title))
            return false;
    }
    // A nameless client is no client: nothing to file the title under. Blanks
    // alone (from a hand-edited or synced file) name no one either.
    return request.context.clientName.trimmed().isEmpty()
        || ClientsStore::addProject(title, request.context.clientName);
}

QString renderFailure(const QString &path)
{
    using InvoiceGenerationFiles::Blocked;
    // The renderer answers only true or false, so the path is examined after it has failed, to
    // find a cause the user can act on. Without one, the general message is used.
    const std::optional<Blocked> blocked = InvoiceGenerationFiles::whyUnwritable(path);
    if (!blocked)
        return FileTrouble::saveFailed(QStringLiteral("Couldn't render the PDF. Try again?"));
    // There is no default label, so a compiler that checks switches can point out a reason added
    // later without its own message.
    switch (*blocked) {
    case Blocked::folderMissing:
        return QStringLiteral("Couldn't save the PDF there: that folder doesn't exist. Choose another folder?");
    case Blocked::folderReadOnly:
        return QStringLiteral("Couldn't save the PDF there: that folder can't be written to. Choose another folder?");
    case Blocked::nameTooLong:
        return QStringLiteral("Couldn't save the PDF there: the file name is too long. Choose a shorter name?");
    case Blocked::notAFile:
        return QStringLiteral("Couldn't save the PDF there: something that isn't a file has that name. "
                              "Choose another name?");
    case Blocked::fileReadOnly:
        return QStringLiteral("Couldn't save the PDF there: the file there can't be replaced. Choose another name?");
    }
    return QString();
}

// A rename the file system refused half-way through putting the files in place.
QString committedInPart(const AtomicFile::Batch &batch)
{
    QStringList names;
    // Names are shown without their folders, joined as in "only a.json, b.json changed".
    for (const QString &path : batch.replaced())
        names << QFileInfo(path).fileName();
    QString text = QStringLiteral("Couldn't finish saving the invoice: only %1 changed.").arg(names.join(QStringLiteral(", ")));
    if (batch.leftForLaunch())
        text += QStringLiteral(" The rest is saved the next time Hourloom starts.");
    return text + QStringLiteral(" Check the invoice before sending it.");
}

// The copy is no part of the invoice, but the user counts on it being kept.
QString archiveRefused()
{
    const std::optional<AtomicFile::Failure> failure = AtomicFile::lastFailure();
    const QString refused = QStringLiteral("The invoice was generated, but its copy couldn't be saved in %1")
                                .arg(kInvoiceArchiveFolderName);
    // With no recorded failure, or an error code of 0, there is no cause to add and the sentence
    // ends at the folder name.
    if (!failure || failure->error == 0)
        return refused + QLatin1Char('.');
    return refused + QStringLiteral(": ") + FileTrouble::writeCause(failure->error) + QLatin1Char('.');
}

void clearDraft(const QString &clientName)
{
    // The list is saved only when an entry was really removed, so a client without a draft causes
    // no write. When `read` gives nothing there is no list to edit and the step is skipped.
    std::optional<NameLists> drafts = ClientDraftsStore::read();
    if (drafts && drafts->remove(clientName) > 0)
        ClientDraftsStore::saveAll(*drafts);
}

} // namespace

// Client "Müller & Co." becomes "Müller___Co_": each refused character gives its own underscore,
// and runs are not merged. Going through UTF-32 keeps a character that takes two UTF-16 units
// whole, so it is judged once and replaced by at most one underscore.
QString defaultFileName(const QString &invoiceNumber, const QString &clientName)
{
    QString safe;
    for (const char32_t c : clientName.toUcs4()) {
        if (isNameCharacter(c))
            safe += QString::fromUcs4(&c, 1);
        else
            safe += QLatin1Char('_');
    }
    return PdfFileName::fitted(PdfFileName::withoutSeparators(invoiceNumber) + QLatin1Char('_') + safe);
}

QString generatedAtText(const QDateTime &now)
{
    // The first 19 characters are yyyy-MM-ddTHH:mm:ss. The cut drops the "Z" that Qt appends for
    // UTC, so whoever reads the text back must know that it is UTC.
    return now.toUTC().toString(Qt::ISODate).left(19);
}

InvoicePDFData pdfData(const Request &request)
{
    const InvoiceWizardForm &form = request.form;
    const InvoiceFigures figures = InvoiceFigures::of(form, request.context.totalSeconds);
    const PrefsStore::Snapshot sender = PrefsStore::loadSnapshot();
    // A client without a stored profile gets the empty one, and contact fields that are not set
    // become empty text below, so a missing profile never stops the invoice.
    const ClientProfile profile =
        ClientProfilesStore::loadAll().value(request.context.clientName, ClientProfile::empty());

    InvoicePDFData d;
    d.yourName = sender.yourName;
    d.yourEmail = sender.yourEmail;
    d.yourSite = sender.yourSite;
    d.yourLocation = sender.yourLoc;
    d.clientName = request.context.clientName;
    d.clientContact = profile.contactName.value_or(QString());
    d.clientEmail = profile.contactEmail.value_or(QString());
    d.clientAddress = profile.address.value_or(QString());
    d.invoiceNumber = form.invoiceNumber;
    d.issueDate = InvoiceDates::formatLong(form.issueDate);
    d.dueTerms = form.dueTerms;
    d.details = form.details;
    d.notes = form.notes;
    d.projectName = InvoiceWizardModel::trimmedTitle(form.projectTitle);
    d.totalSeconds = request.context.totalSeconds;
    d.hourlyRate = figures.rate;
    // The subtotal is the unrounded product of rate and hours, while the tax amount and the total
    // are already rounded to cents.
    d.subtotal = figures.subtotal;
    d.taxPct = figures.taxPct;
    d.taxAmount = figures.taxAmount;
    d.total = figures.total;
    // Without a profile colour, the accent keeps the value `InvoicePDFData` starts with.
    if (profile.color)
        d.accent = colorFromBrandHex(*profile.color);
    return d;
}

QJsonObject ledgerRecord(const Request &request, const QString &pdfPath, const std::optional<QString> &archivePath)
{
    const InvoiceWizardForm &form = request.form;
    const InvoiceFigures figures = InvoiceFigures::of(form, request.context.totalSeconds);
    // One line stands for the whole invoice, so its amount is the subtotal: 5400 seconds at a rate
    // of 88 give 132. Its name is the trimmed title that `run` also files the sessions under;
    // another spelling here would part the record from its filing.
    const QJsonObject line{
        {QStringLiteral("name"), InvoiceWizardModel::trimmedTitle(form.projectTitle)},
        {QStringLiteral("billing"), QStringLiteral("hourly")},
        {QStringLiteral("rate"), figures.rate},
        {QStringLiteral("amount"), figures.subtotal},
        {QStringLiteral("seconds"), request.context.totalSeconds},
        {QStringLiteral("hours_str"), InvoiceWizardModel::billedTimeText(request.context.totalSeconds)},
    };
    return QJsonObject{
        {QStringLiteral("id"), form.invoiceNumber},
        {QStringLiteral("client_name"), request.context.clientName},
        {QStringLiteral("issue_date"), InvoiceDates::formatLong(form.issueDate)},
        {QStringLiteral("generated_at"), generatedAtText(request.now)},
        {QStringLiteral("billing_mode"), QStringLiteral("hourly")},
        {QStringLiteral("subtotal"), figures.subtotal},
        {QStringLiteral("tax_pct"), figures.taxPct},
        {QStringLiteral("tax_amt"), figures.taxAmount},
        {QStringLiteral("total"), figures.total},
        {QStringLiteral("status"), QStringLiteral("unpaid")},
        {QStringLiteral("paid_date"), QJsonValue::Null},
        {QStringLiteral("due"), form.dueTerms},
        {QStringLiteral("notes"), form.notes},
        {QStringLiteral("projects"), QJsonArray{line}},
        {QStringLiteral("pdf_path"), pdfPath},
        {QStringLiteral("archive_pdf_path"), archivePath ? QJsonValue(*archivePath) : QJsonValue(QJsonValue::Null)},
    };
}

Result run(const Request &request, SavePathPrompt &prompt, const Renderer &render)
{
    // Checked before the dialog opens, so that nobody picks a path for an invoice that cannot be
    // recorded.
    if (const std::optional<QString> unusable = InvoiceGenerationFiles::firstUnusable())
        return failed(InvoiceActions::unreadableMessage(*unusable));

    const std::optional<QString> path =
        prompt.ask(defaultFileName(request.form.invoiceNumber, request.context.clientName));
    // An empty path counts as cancelling. The batch does not exist yet, so nothing has to be
    // undone.
    if (!path || path->isEmpty())
        return Result{Result::Outcome::cancelled, QString(), QString(), QString()};

    // Every file of the invoice (the PDF, its archive copy, the filing, the ledger
    // record, the cleared draft, the remembered rate) is staged before any is put in
    // place: a failure at any step, a full disk included, leaves them all as they were.
    AtomicFile::Batch batch;
    if (!render(pdfData(request), *path))
        return failed(renderFailure(*path));
    const QString title = InvoiceWizardModel::trimmedTitle(request.form.projectTitle);
    if (!file(request, title))
        return failed(FileTrouble::saveFailed(QStringLiteral("Couldn't file the sessions under the project. Try again?")));

    // The archive copy gets this text, and `ledgerRecord` derives the same text from the same
    // `request.now`, so both carry one moment however long the rendering took.
    const QString generatedAt = generatedAtText(request.now);
    std::optional<QString> archived;
    QString notice;
    {
        // The ledger names the copy only when there is one; an invoice without it is still whole.
        const AtomicFile::Batch::Optional copy;
        // The inner scope ends `copy` before the ledger is written, so only the archive copy may
        // fail without failing the invoice. A refusal leaves `archived` empty, which the record
        // stores as null.
        archived = InvoicesStore::archivePDFCopy(*path, request.form.invoiceNumber, generatedAt);
        if (!archived)
            notice = archiveRefused();
    }
    const QString recordFailed = QStringLiteral("Couldn't save the invoice record. Try again?");
    if (!InvoicesStore::append(ledgerRecord(request, *path, archived)))
        return failed(FileTrouble::saveFailed(recordFailed));

    if (request.context.clearClientDraftAfter)
        clearDraft(request.context.clientName);
    const InvoiceFigures figures = InvoiceFigures::of(request.form, request.context.totalSeconds);
    // Stored under the trimmed title, where `rememberedRate` finds it when a later wizard opens
    // with that title.
    PrefsStore::setRate(title, figures.rate);
    // An empty function means the caller has nothing to add. The call has to come before the
    // commit for its writes to go in with the invoice's.
    if (request.alongside)
        request.alongside();
    // `changedAny` tells a commit that stopped half-way, with some files already replaced, from
    // one that changed nothing. Only the second may suggest a plain retry, since after the first
    // the invoice may already be partly saved.
    if (!batch.commit())
        return failed(batch.changedAny() ? committedInPart(batch) : FileTrouble::saveFailed(batch.failure(), recordFailed));
    return Result{Result::Outcome::generated, *path, QString(), notice};
}

} // namespace InvoiceGeneration
