// One user action through the program's own models, as its screen would run it,
// for the fault-crossing test: hourloom_fault_actor <action>. The data folder is
// the one $XDG_DATA_HOME names; the test wrote it. Prints one line: "OK", or the
// text the screen would show, as "FAILED: …" when the screen shows it as a failure
// and "NOTICE: …" when the action went through but said something was left undone.
//
// Whatever the screen does before the press (opening a sheet, loading the board)
// happens first; then the preloaded fault shim, when there is one, is armed, so its
// numbers name only the calls of the action itself. "--prepare" stops right before
// the press, which gives the test the folder as it stands when the user presses.
//
// "recover" runs the launch's recovery, as the next start of the program would.

#include "data/AppDataPaths.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/DataFolderRecovery.h"
#include "data/FileTrouble.h"
#include "data/InvoiceRecord.h"
#include "models/ArchiveActions.h"
#include "models/ArchiveData.h"
#include "models/ClientEditAction.h"
#include "models/InvoiceActions.h"
#include "models/LogEdits.h"
#include "models/InvoiceGeneration.h"
#include "models/ProjectsBoard.h"
#include "pdf/PDFInvoiceGenerator.h"
#include "support/FakeClock.h"
#include "support/InPlaceLogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <memory>

namespace {

// The moment every run is pinned to, so that two runs write the same bytes.
const QDateTime kNow(QDate(2024, 5, 14), QTime(10, 30, 0), Qt::UTC);

// The screens' own texts live with their widgets; these are theirs, word for word.
const QString kInvoiceUpdateFailed = QStringLiteral("Couldn't update the invoice. Try again?");

struct Said
{
    enum class Kind { ok, failed, notice } kind = Kind::ok;
    QString text;
};

Said ok() { return {}; }
Said failed(const QString &text) { return {Said::Kind::failed, text}; }
Said noticed(const QString &text) { return text.isEmpty() ? ok() : Said{Said::Kind::notice, text}; }

void arm()
{
    using Arm = void (*)();
    if (const auto armShim = reinterpret_cast<Arm>(dlsym(RTLD_DEFAULT, "hl_fault_arm")))
        armShim();
}

ClientProfile profileOf(const QString &color, const QString &contact, const QString &email)
{
    ClientProfile profile = ClientProfile::empty();
    profile.color = color;
    profile.contactName = contact;
    profile.contactEmail = email;
    return profile;
}

// An action: what the screen does before the press, then the press.
struct Action
{
    std::function<void()> prepare;
    std::function<Said()> press;
};

class SavePrompt : public SavePathPrompt
{
public:
    std::optional<QString> ask(const QString &defaultFileName) override
    {
        return QDir::homePath() + QStringLiteral("/Documents/") + defaultFileName;
    }
};

InvoiceRecord ledgerEntry(const QString &id)
{
    for (const InvoiceRecord &record : InvoiceLedger::load()) {
        if (record.id == id)
            return record;
    }
    std::fprintf(stderr, "no invoice %s in the fixture\n", qPrintable(id));
    std::exit(3);
}

// The models a screen keeps while it is open.
struct Screens
{
    std::unique_ptr<ProjectsBoard> board;
    std::unique_ptr<InPlaceLogs> logs;
    std::unique_ptr<ArchiveData> archive;
    std::unique_ptr<InvoiceWizardModel> wizard;
    std::optional<SessionSummary> shownSession;
    std::optional<PlannedProject> project;
};

QString boardNotice(ProjectsBoard &board)
{
    const auto &toast = board.edits().toast();
    return toast ? toast->text : QString();
}

Action action(const QString &name, Screens &s)
{
    if (name == QLatin1String("new-client")) {
        // The New Client sheet: the client with its profile.
        return {{}, [] {
                    const ClientProfile profile = profileOf(QStringLiteral("#30D158"), QStringLiteral("Ines Bramble"),
                                                            QStringLiteral("ines@bramble.example"));
                    const ClientEditAction::Outcome created =
                        ClientEditAction::create(QStringLiteral("Bramble Studio"), profile);
                    if (created.kind != ClientEditAction::Outcome::Kind::saved)
                        return failed(created.message);
                    return ok();
                }};
    }
    if (name == QLatin1String("client-edit") || name == QLatin1String("client-rename")) {
        const bool rename = name == QLatin1String("client-rename");
        return {{}, [rename] {
                    const QString stored = rename ? QStringLiteral("Atlas Media") : QStringLiteral("Harbor Films");
                    const QString now = rename ? QStringLiteral("Atlas Pictures") : stored;
                    const ClientEditAction::Outcome outcome = ClientEditAction::save(
                        {stored, now, profileOf(QStringLiteral("#FF9F0A"), QStringLiteral("Rui Costa"),
                                                QStringLiteral("rui@studio.example"))});
                    switch (outcome.kind) {
                    case ClientEditAction::Outcome::Kind::saved: return ok();
                    case ClientEditAction::Outcome::Kind::clientGone: return failed(QStringLiteral("client gone"));
                    case ClientEditAction::Outcome::Kind::failed: break;
                    }
                    return failed(outcome.message);
                }};
    }
    if (name == QLatin1String("client-delete")) {
        // Settings › Clients, after the alert's Delete.
        return {{}, [] {
                    const ClientsStore::DeleteResult result = ClientsStore::deleteClient(QStringLiteral("Harbor Films"));
                    const QString message = ClientsStore::message(result);
                    return message.isEmpty() ? ok() : failed(message);
                }};
    }
    if (name == QLatin1String("mark-paid") || name == QLatin1String("mark-unpaid")) {
        const bool paid = name == QLatin1String("mark-paid");
        return {{}, [paid] {
                    const InvoiceRecord record = ledgerEntry(paid ? QStringLiteral("INV-2024-0002")
                                                                  : QStringLiteral("INV-2024-0001"));
                    const InvoiceActions::Result result =
                        paid ? InvoiceActions::markPaid(record) : InvoiceActions::markUnpaid(record);
                    if (result.outcome == InvoiceActions::Outcome::done)
                        return ok();
                    return failed(InvoiceActions::failureMessage(result, kInvoiceUpdateFailed));
                }};
    }
    if (name == QLatin1String("generate-invoice")) {
        // The board's Generate Invoice: the wizard opens on the project (and hands out
        // the number), the user types a rate and presses Generate; the board's pins and
        // its invoiced mark go with the invoice's files, and the board then shows them.
        return {[&s] {
                    s.board = std::make_unique<ProjectsBoard>();
                    s.board->data().refresh();
                    s.project = s.board->data().project(QStringLiteral("HARBOR"));
                    if (!s.project) {
                        std::fprintf(stderr, "no HARBOR project on the board\n");
                        std::exit(3);
                    }
                    s.wizard = std::make_unique<InvoiceWizardModel>(s.board->sheetInputs().invoiceContext(*s.project),
                                                                    kNow.date());
                    s.wizard->preload();
                    s.wizard->form().rate = QStringLiteral("90");
                    if (!s.wizard->canGenerate()) {
                        std::fprintf(stderr, "the wizard cannot generate\n");
                        std::exit(3);
                    }
                },
                [&s] {
                    const InvoiceGeneration::Request request{s.wizard->context(), s.wizard->form(), kNow,
                                                             [&s] { s.board->edits().stageInvoiced(*s.project); }};
                    SavePrompt prompt;
                    const InvoiceGeneration::Result result =
                        InvoiceGeneration::run(request, prompt, &PDFInvoiceGenerator::render);
                    if (result.outcome != InvoiceGeneration::Result::Outcome::generated)
                        return failed(result.message);
                    s.board->edits().finishInvoice(*s.project);
                    return noticed(boardNotice(*s.board));
                }};
    }
    if (name == QLatin1String("board-delete")) {
        return {[&s] {
                    s.board = std::make_unique<ProjectsBoard>();
                    s.board->data().refresh();
                    s.shownSession = s.board->data().sessionByName(QStringLiteral("Podcast episode 14"));
                    if (!s.shownSession) {
                        std::fprintf(stderr, "no such session on the board\n");
                        std::exit(3);
                    }
                },
                [&s] {
                    // As on screen: the files on the log's worker, then the board follows.
                    s.board->edits().commitDelete(*s.shownSession);
                    LogEdits::waitForTesting();
                    const QString notice = boardNotice(*s.board);
                    if (notice.isEmpty())
                        return ok();
                    // The board says "deleted, but …" for a delete that went through.
                    return notice.startsWith(QLatin1String("The session was deleted")) ? noticed(notice)
                                                                                       : failed(notice);
                }};
    }
    if (name == QLatin1String("archive-delete")) {
        return {[&s] {
                    s.logs = std::make_unique<InPlaceLogs>();
                    s.archive = std::make_unique<ArchiveData>(*s.logs);
                    s.archive->refresh();
                    const QDeadlineTimer deadline(5000);
                    while (!s.archive->ready() && !deadline.hasExpired())
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                    if (!s.archive->group(QStringLiteral("Wedding highlights"))) {
                        std::fprintf(stderr, "no such group in the Archive\n");
                        std::exit(3);
                    }
                },
                [&s] {
                    const ArchiveGroup group = *s.archive->group(QStringLiteral("Wedding highlights"));
                    ArchiveActions actions(*s.archive);
                    const QString failure = ArchiveActions::failureMessage(actions.deleteSession(group), true);
                    return failure.isEmpty() ? ok() : failed(failure);
                }};
    }
    return {};
}

int say(const Said &said)
{
    QTextStream out(stdout);
    switch (said.kind) {
    case Said::Kind::ok: out << "OK\n"; break;
    case Said::Kind::failed: out << "FAILED: " << said.text << '\n'; break;
    case Said::Kind::notice: out << "NOTICE: " << said.text << '\n'; break;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString verb = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool prepareOnly = argc > 2 && qstrcmp(argv[2], "--prepare") == 0;
    // Only the invoice draws text (its PDF), which needs the font database.
    std::unique_ptr<QCoreApplication> app;
    if (verb == QLatin1String("generate-invoice"))
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    AppDataPaths::setDirForTesting(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Hourloom"));
    const FakeClock clock(kNow);

    if (verb == QLatin1String("recover")) {
        const DataFolderRecovery::Report report = DataFolderRecovery::run();
        QTextStream(stdout) << "RECOVERED completed=" << report.completed.join(u',') << " undone="
                            << report.undone.join(u',') << " swept=" << report.swept.join(u',') << '\n';
        return 0;
    }
    Screens screens;
    const Action chosen = action(verb, screens);
    if (!chosen.press) {
        std::fprintf(stderr, "usage: %s new-client|client-edit|client-rename|client-delete|mark-paid|mark-unpaid|"
                             "generate-invoice|board-delete|archive-delete|recover [--prepare]\n", argv[0]);
        return 2;
    }
    if (chosen.prepare)
        chosen.prepare();
    if (prepareOnly) {
        QTextStream(stdout) << "PREPARED\n";
        return 0;
    }
    arm();
    return say(chosen.press());
}
