#include "support/BoardFixture.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

// Every action that writes several files, crossed with a fault at each of its file
// calls in turn: a refused call (a full disk, an I/O error) or the process killed at
// that instant. After the next launch's recovery the folder must hold exactly what
// it held before the action or exactly what a clean run leaves, with none of the
// program's staged files left over, and what the screen said must agree with it.
//
// Every cell is printed, as the matrix of action x call x fault -> outcome; any cell
// that breaks the rule fails the test.

namespace {

using Files = QMap<QString, QByteArray>;

struct Fault
{
    const char *name;
    const char *errnoName; // empty for a kill
    bool sticky = false;   // every change from that call on is refused too
};
const Fault kFaults[] = {{"ENOSPC", "ENOSPC"}, {"EIO", "EIO"}, {"SIGKILL", ""}, {"EROFS+", "EROFS", true}};

struct Call
{
    QString kind;
    QString path;
    QString second; // a rename's target
};

// What a run of the actor said, when it lived to say it.
struct Said
{
    bool killed = false;
    bool crashed = false;
    QString line;
    QByteArray errors;
    bool ok() const { return line == QLatin1String("OK"); }
    bool failure() const { return line.startsWith(QLatin1String("FAILED:")); }
};

struct Cell
{
    int call = 0;
    int fault = 0; // index into kFaults
    QString label; // of the call the armed run hit
    QString outcome;
    bool bad = false;
};

// The folder before the press, after a clean run, and after a clean run that could
// not make the action's optional file (a copy the action can do without), if it has one.
struct Ends
{
    Files old;
    Files done;
    std::optional<Files> doneWithoutOptional;
};

QString shim() { return QStringLiteral(HL_FAULT_SHIM); }
QString actor() { return QStringLiteral(HL_FAULT_ACTOR); }


// A staged file's name carries a random part or the process id; the matrix shows
// its pattern, so that two runs name the same call alike.
QString label(const QString &path)
{
    static const QRegularExpression random(QStringLiteral("\\.save-[0-9a-z]+$"));
    static const QRegularExpression pid(QStringLiteral("\\.edit-[0-9]+"));
    static const QRegularExpression record(QStringLiteral("^\\.hourloom-intent-[0-9a-z]+"));
    QString name = QFileInfo(path).fileName();
    name.replace(random, QStringLiteral(".save-*"));
    name.replace(pid, QStringLiteral(".edit-*"));
    name.replace(record, QStringLiteral(".hourloom-intent-*"));
    return name;
}

QString label(const Call &call)
{
    QString text = call.kind + QLatin1Char(' ') + label(call.path);
    if (!call.second.isEmpty())
        text += QStringLiteral(" > ") + label(call.second);
    return text;
}

bool isLeftover(const QString &relativePath)
{
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString &p) { return p.startsWith(QLatin1Char('.')); });
}

// A PDF writer stamps the moment of writing and a fresh document id into the file;
// neither says anything about which run wrote it.
QByteArray comparable(const QString &path, QByteArray bytes)
{
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return bytes;
    static const QRegularExpression stamps(QStringLiteral("/(CreationDate|ModDate) ?\\([^)]*\\)|/ID ?\\[[^\\]]*\\]"));
    QString text = QString::fromLatin1(bytes);
    text.replace(stamps, QStringLiteral("<stamp>"));
    return text.toLatin1();
}

Files snapshot(const QString &home)
{
    Files files;
    QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        files.insert(QDir(home).relativeFilePath(path), comparable(path, bytes));
    }
    return files;
}

// The folder a user has before each action: the board's realistic data, bundles,
// clients with profiles and drafts, an unpaid and a paid invoice with its PDFs.
Files buildFixture()
{
    TestEnvironment env;
    BoardFixture::writeRealisticBoard(env);
    env.writeDataFile(QStringLiteral("projects.json"), R"({
  "Northwind launch": ["Northwind launch teaser", "Northwind launch stills"],
  "Atlas documentary": ["Atlas documentary interviews"],
  "Wedding film": ["Wedding highlights"]
})");
    env.writeDataFile(QStringLiteral("clients.json"), R"({
  "Harbor Films": ["Harbor teaser"],
  "Atlas Media": ["Atlas documentary"],
  "Northwind": ["Northwind launch"],
  "Loud Room": []
})");
    env.writeDataFile(QStringLiteral("v2_client_drafts.json"), R"({
  "Harbor Films": ["Color tests", "Wedding highlights"],
  "Atlas Media": ["Atlas documentary titles"],
  "Loud Room": ["Podcast episode 14"]
})");
    const QString archived = QStringLiteral("invoice_archive/INV-2024-0001.pdf");
    const QString sent = env.root() + QStringLiteral("/Documents/INV-2024-0001_Northwind.pdf");
    env.writeDataFile(QStringLiteral("invoices.json"), QStringLiteral(R"([
  {"id": "INV-2024-0001", "client_name": "Northwind", "issue_date": "April 30, 2024",
   "generated_at": "2024-04-30T12:00:00", "billing_mode": "hourly", "subtotal": 600, "tax_pct": 0,
   "tax_amt": 0, "total": 600, "status": "paid", "paid_date": "2024-05-06", "due": "Net 15", "notes": "",
   "projects": [{"name": "Northwind launch", "billing": "hourly", "rate": 75, "amount": 600,
                 "seconds": 28800, "hours_str": "8h"}],
   "pdf_path": "%1", "archive_pdf_path": "%2"},
  {"id": "INV-2024-0002", "client_name": "Atlas Media", "issue_date": "May 9, 2024",
   "generated_at": "2024-05-09T16:20:00", "billing_mode": "hourly", "subtotal": 880, "tax_pct": 0,
   "tax_amt": 0, "total": 880, "status": "unpaid", "paid_date": null, "due": "Net 15", "notes": "",
   "projects": [{"name": "Atlas documentary", "billing": "hourly", "rate": 80, "amount": 880,
                 "seconds": 39600, "hours_str": "11h"}],
   "pdf_path": "", "archive_pdf_path": null}
])")
                                                           .arg(sent, env.dataFile(archived))
                                                           .toUtf8());
    env.writeDataFile(QStringLiteral("invoice_prefs.json"), R"({
  "invoice_count": 2, "your_name": "Mara Lind", "your_email": "mara@lind.example",
  "rates": {"Northwind launch": 75}
})");
    env.writeDataFile(QStringLiteral("v2_hidden_archive_sessions.json"), R"(["Manual notes"])");
    env.writeDataFile(archived, "%PDF-1.4 earlier invoice\n%%EOF\n");
    QDir().mkpath(env.root() + QStringLiteral("/Documents"));
    QFile pdf(sent);
    if (!pdf.open(QIODevice::WriteOnly) || pdf.write("%PDF-1.4 earlier invoice\n%%EOF\n") <= 0)
        qFatal("cannot write the fixture");
    pdf.close();
    // The paths inside the ledger name this home; each run gets its own, so they are
    // spelled relative to a placeholder and filled in per home.
    Files files = snapshot(env.root());
    for (auto it = files.begin(); it != files.end(); ++it)
        it.value().replace(env.root().toUtf8(), "@HOME@");
    return files;
}

// A home of its own for one run: the fixture, and the empty folders a session has.
class Home
{
public:
    explicit Home(const Files &fixture)
    {
        for (const char *folder : {"data/Hourloom", "config", "runtime", "Documents"})
            QDir(path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(path() + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (auto it = fixture.cbegin(); it != fixture.cend(); ++it) {
            const QString file = path() + QLatin1Char('/') + it.key();
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile out(file);
            QByteArray bytes = it.value();
            bytes.replace("@HOME@", path().toUtf8());
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(file));
        }
    }
    QString path() const { return m_dir.path(); }
    QString trace() const { return m_trace.path() + QStringLiteral("/calls"); }

    // The files as the fixture spells them, so that homes can be compared.
    Files files() const
    {
        Files files = snapshot(path());
        for (auto it = files.begin(); it != files.end(); ++it)
            it.value().replace(path().toUtf8(), "@HOME@");
        return files;
    }

    Said run(const QString &verb, const QStringList &extra = {}, int faultAt = -1, const Fault *fault = nullptr) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path() + QStringLiteral("/runtime"));
        // Font caches go beside the home, shared by every run: they are no file of the program's.
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // One hash order for every run: the order in which a set of folders is synced,
        // or a PDF's fonts are written, must not move the call numbers or the bytes.
        env.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
        env.remove(QStringLiteral("LD_PRELOAD"));
        if (faultAt >= 0) {
            env.insert(QStringLiteral("LD_PRELOAD"), shim());
            env.insert(QStringLiteral("HL_FAULT_ROOT"), path());
            env.insert(QStringLiteral("HL_FAULT_TRACE"), trace());
            env.insert(QStringLiteral("HL_FAULT_AT"), QString::number(faultAt));
            if (fault && *fault->errnoName)
                env.insert(QStringLiteral("HL_FAULT_ERRNO"), QString::fromLatin1(fault->errnoName));
            if (fault && !*fault->errnoName)
                env.insert(QStringLiteral("HL_FAULT_KILL"), QStringLiteral("1"));
            if (fault && fault->sticky)
                env.insert(QStringLiteral("HL_FAULT_STICKY"), QStringLiteral("1"));
        }
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(path());
        process.start(actor(), QStringList{verb} + extra);
        Said said;
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            said.crashed = true;
            said.line = QStringLiteral("<hung>");
            return said;
        }
        said.errors = process.readAllStandardError();
        said.line = QString::fromUtf8(process.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (process.exitStatus() == QProcess::CrashExit) {
            // A kill the shim raised is expected; any other death is a crash.
            said.killed = fault && !*fault->errnoName;
            said.crashed = !said.killed;
        } else if (process.exitCode() != 0) {
            said.crashed = true;
        }
        return said;
    }

    // The calls a counting run made, in order, and the one an armed run hit.
    QList<Call> calls(bool hitOnly = false) const
    {
        QList<Call> out;
        QFile file(trace());
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split('\t');
            if (parts.size() < 3 || (hitOnly != (parts[0] == "hit")))
                continue;
            out << Call{QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]),
                        parts.size() > 3 ? QString::fromUtf8(parts[3]) : QString()};
        }
        return out;
    }

    static QString cacheHome()
    {
        static QTemporaryDir cache;
        return cache.path();
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_trace; // outside the home, so that the shim never counts its own writes
};

QString describeDifference(const Files &now, const Files &old, const Files &done)
{
    QStringList oldFiles, newFiles, neither;
    QSet<QString> names;
    for (const Files *set : {&now, &old, &done}) {
        for (auto it = set->cbegin(); it != set->cend(); ++it) {
            if (!isLeftover(it.key()))
                names.insert(it.key());
        }
    }
    // Sorted, so that two runs print the same line.
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    for (const QString &name : std::as_const(sorted)) {
        const std::optional<QByteArray> here =
            now.contains(name) ? std::optional<QByteArray>(now.value(name)) : std::nullopt;
        const std::optional<QByteArray> before = old.contains(name) ? std::optional<QByteArray>(old.value(name)) : std::nullopt;
        const std::optional<QByteArray> after = done.contains(name) ? std::optional<QByteArray>(done.value(name)) : std::nullopt;
        if (before == after)
            continue;
        if (here == before)
            oldFiles << QFileInfo(name).fileName();
        else if (here == after)
            newFiles << QFileInfo(name).fileName();
        else
            neither << QFileInfo(name).fileName();
    }
    QString text = QStringLiteral("old:") + oldFiles.join(u',') + QStringLiteral(" new:") + newFiles.join(u',');
    if (!neither.isEmpty())
        text += QStringLiteral(" other:") + neither.join(u',');
    return text;
}

// The armed run hit the call the counting run saw at that number. Folder syncs are
// matched by kind alone: a writer syncs the folders it touched in the order of a hash
// of their paths, and every home has another path.
bool sameCall(const Call &expected, const Call &hit)
{
    return hit.kind == expected.kind
        && (hit.kind == QLatin1String("syncdir") || label(hit) == label(expected));
}

// One cell: a fresh home, the action with the fault, the next launch's recovery.
Cell cross(const Files &fixture, const Ends &ends, const QString &action, const Call &expected, int call,
           int faultIndex)
{
    const Files &old = ends.old;
    const Files &done = ends.done;
    const Fault &fault = kFaults[faultIndex];
    Cell cell{call, faultIndex, label(expected), QString(), false};
    const Home home(fixture);
    const Said said = home.run(action, {}, call, &fault);
    const QList<Call> hit = home.calls(true);
    const Said recovered = home.run(QStringLiteral("recover"));
    const Files now = home.files();

    QStringList notes;
    QStringList leftovers;
    Files kept;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (isLeftover(it.key()))
            leftovers << label(it.key());
        else
            kept.insert(it.key(), it.value());
    }
    const bool isOld = kept == old;
    const bool isNewWithout = !isOld && ends.doneWithoutOptional && kept == *ends.doneWithoutOptional;
    const bool isNew = kept == done || isNewWithout;
    if (isOld)
        notes << QStringLiteral("old");
    else if (isNewWithout)
        notes << QStringLiteral("new-without-optional");
    else if (isNew)
        notes << QStringLiteral("new");
    else
        notes << QStringLiteral("MIXED(") + describeDifference(kept, old, done) + QLatin1Char(')');
    if (!leftovers.isEmpty())
        notes << QStringLiteral("leftover(") + leftovers.join(u',') + QLatin1Char(')');
    cell.bad = !(isOld || isNew) || !leftovers.isEmpty();

    if (said.crashed) {
        notes << QStringLiteral("crash(") + QString::fromUtf8(said.errors.trimmed().left(200)) + QLatin1Char(')');
        cell.bad = true;
    } else if (!said.killed) {
        // A screen that reports success for an action that left nothing changed (or only
        // part of it done), or a failure for one that went all the way, misleads the user.
        // A disk that keeps refusing may leave the rest of an action to the next launch:
        // then the message says what changed, never that nothing did.
        const bool nothingSaid = said.line.contains(QLatin1String("Nothing was changed."));
        const bool finishedAtLaunch = fault.sticky && !said.ok() && !nothingSaid;
        const bool falseMessage = (isOld && !said.failure()) || (isNew && !said.ok() && !finishedAtLaunch)
            || (!isOld && !isNew && said.ok()) || (!isOld && nothingSaid);
        if (falseMessage) {
            notes << QStringLiteral("false-message(") + said.line + QLatin1Char(')');
            cell.bad = true;
        }
    }
    if (*fault.errnoName == 0 && !said.killed && !said.crashed)
        notes << QStringLiteral("not-killed");
    if (recovered.crashed) {
        notes << QStringLiteral("recovery-crash");
        cell.bad = true;
    }
    // The count must be stable for the numbers to name one call.
    if (hit.size() == 1)
        cell.label = label(hit.first());
    if (hit.size() != 1 || !sameCall(expected, hit.first()))
        notes << QStringLiteral("unstable(counted ") + label(expected) + QLatin1Char(')');
    cell.outcome = notes.join(u' ');
    return cell;
}

} // namespace

class TestFaultCrossing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyCallOfEveryAction_data();
    void everyCallOfEveryAction();
    void cleanupTestCase();

private:
    Files m_fixture;
    int m_cells = 0;
    int m_bad = 0;
    QStringList m_badActions;
};

void TestFaultCrossing::initTestCase()
{
    QVERIFY2(QFileInfo::exists(shim()), qPrintable(shim()));
    QVERIFY2(QFileInfo::exists(actor()), qPrintable(actor()));
    m_fixture = buildFixture();
    QVERIFY(m_fixture.contains(QStringLiteral("data/Hourloom/sessions.json")));
}

void TestFaultCrossing::everyCallOfEveryAction_data()
{
    QTest::addColumn<QString>("action");
    // The folder of a file the action may do without; its first call is refused once to
    // learn how the folder looks when the action goes through without it.
    QTest::addColumn<QString>("optional");
    for (const char *action : {"new-client", "client-edit", "client-rename", "client-delete", "mark-paid",
                               "mark-unpaid", "board-delete", "archive-delete"})
        QTest::newRow(action) << QString::fromLatin1(action) << QString();
    // The archive copy of the PDF: the ledger then names no copy, and the invoice is whole.
    QTest::newRow("generate-invoice") << QStringLiteral("generate-invoice") << QStringLiteral("/invoice_archive/");
}

void TestFaultCrossing::everyCallOfEveryAction()
{
    QFETCH(QString, action);
    QFETCH(QString, optional);
    QElapsedTimer took;
    took.start();

    // The folder as it stands when the user presses (a sheet may have written on opening).
    Files old;
    {
        const Home home(m_fixture);
        const Said prepared = home.run(action, {QStringLiteral("--prepare")});
        QVERIFY2(!prepared.crashed && prepared.line == QLatin1String("PREPARED"), prepared.errors.constData());
        old = home.files();
    }
    // A clean run, counted.
    Files done;
    QList<Call> calls;
    {
        const Home home(m_fixture);
        const Said said = home.run(action, {}, 0);
        QVERIFY2(!said.crashed, said.errors.constData());
        QCOMPARE(said.line, QStringLiteral("OK"));
        calls = home.calls();
        done = home.files();
        QVERIFY2(std::none_of(done.keyBegin(), done.keyEnd(), isLeftover), "a clean run left staged files");
        // The next launch after a clean run leaves it alone.
        QVERIFY(!home.run(QStringLiteral("recover")).crashed);
        QCOMPARE(home.files(), done);
    }
    QVERIFY2(!calls.isEmpty(), "the shim counted nothing: is it preloaded?");
    QVERIFY2(done != old, "the action changed nothing");
    Ends ends{old, done, std::nullopt};
    if (!optional.isEmpty()) {
        const auto first = std::find_if(calls.cbegin(), calls.cend(),
                                        [&](const Call &c) { return c.path.contains(optional); });
        QVERIFY2(first != calls.cend(), "the action never wrote its optional file");
        const Home home(m_fixture);
        const Said said = home.run(action, {}, int(first - calls.cbegin()) + 1, &kFaults[0]);
        QCOMPARE(said.line, QStringLiteral("OK"));
        ends.doneWithoutOptional = home.files();
        QVERIFY(*ends.doneWithoutOptional != done);
    }

    struct Job
    {
        int call;
        int fault;
    };
    QList<Job> jobs;
    for (int call = 1; call <= calls.size(); ++call) {
        for (int fault = 0; fault < int(std::size(kFaults)); ++fault)
            jobs << Job{call, fault};
    }
    // Two at a time: each cell is two short processes, mostly waiting on their start.
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    const QList<Cell> cells = QtConcurrent::blockingMapped<QList<Cell>>(&pool, jobs, [&](const Job &job) {
        return cross(m_fixture, ends, action, calls[job.call - 1], job.call, job.fault);
    });

    int bad = 0;
    for (const Cell &cell : cells) {
        qInfo("%-16s #%-3d %-52s %-7s -> %s%s", qPrintable(action), cell.call,
              qPrintable(cell.label), kFaults[cell.fault].name, qPrintable(cell.outcome),
              cell.bad ? "   <-- FAILS" : "");
        bad += cell.bad ? 1 : 0;
    }
    qInfo("%s: %d calls, %lld cells, %d failing, %lld ms", qPrintable(action), int(calls.size()),
          qlonglong(cells.size()), bad, qlonglong(took.elapsed()));
    m_cells += int(cells.size());
    m_bad += bad;
    if (bad > 0)
        m_badActions << QStringLiteral("%1 (%2)").arg(action).arg(bad);
    QVERIFY2(bad == 0, qPrintable(QStringLiteral("%1 cells break all-or-nothing (see the matrix above)").arg(bad)));
}

void TestFaultCrossing::cleanupTestCase()
{
    qInfo("fault crossing summary: %d cells, %d failing%s%s", m_cells, m_bad,
          m_badActions.isEmpty() ? "" : ": ", qPrintable(m_badActions.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestFaultCrossing)
#include "tst_fault_crossing.moc"
