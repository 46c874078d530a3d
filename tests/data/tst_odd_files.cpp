/*
 * Runs store calls against files of a kind that a plain read or write would mishandle, and checks
 * that each call returns in time and changes nothing on disk. The table from calls() is crossed
 * with the kinds in Odd to give one test row per pair. Each row plants the odd file at the path
 * the call uses, takes a snapshot of the folder, runs the call on its own thread and compares a
 * second snapshot with the first. Planting has to come before the first snapshot, or the planted
 * file itself would count as a change.
 */
#include "data/ClientDraftsStore.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/HiddenList.h"
#include "data/IdleSettingsStore.h"
#include "data/InvoiceRecord.h"
#include "data/InvoicesStore.h"
#include "data/MajorSessionStore.h"
#include "data/PlannedProjectsStore.h"
#include "data/PrefsStore.h"
#include "data/ProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "data/SessionRecords.h"
#include "data/SessionsStore.h"
#include "data/SignalFiles.h"
#include "data/StateStore.h"
#include "engine/SessionLog.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreStatusFile.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Each kind goes wrong differently: opening a FIFO to read waits for a writer, the device never
// reaches its end, a self link cannot be resolved, a folder cannot be read as a file, and an
// oversized file costs memory and time.
enum class Odd { Fifo, LinkToDevZero, SelfLink, Folder, Oversized };

struct Call
{
    QString file;
    const char *name;
    std::function<void()> run;
    bool replacesWhole = false; // writes without reading: may replace an oversized file
};

InvoiceRecord someInvoice()
{
    InvoiceRecord r;
    r.id = u"INV-2024-0001"_s;
    r.generated_at = u"2024-03-05T10:00:00Z"_s;
    return r;
}

// Test rows store an index into this list, so the data function and the test must see the same
// order. The file given for a call must be the one it really touches; otherwise the odd file is
// planted where the call never looks and the row passes without testing anything.
const QList<Call> &calls()
{
    static const QList<Call> list{
        {u"sessions.json"_s, "SessionsFile::load", [] { SessionsFile::load(); }},
        {u"sessions.json"_s, "SessionLog::load", [] { SessionLog::forgetReuse(); SessionLog::load(); }},
        {u"sessions.json"_s, "appendLog", [] { SessionsStore::appendLog(u"A"_s, u"2024-03-05"_s, u"Manual"_s, 60, 1.0); }},
        {u"sessions.json"_s, "markLogsBilled", [] { SessionsStore::markLogsBilled({u"A"_s}); }},
        {u"sessions.json"_s, "markLogsUnbilled", [] { SessionsStore::markLogsUnbilled({u"A"_s}); }},
        {u"sessions.json"_s, "deleteAllLogs", [] { SessionsStore::deleteAllLogs({u"A"_s}); }},
        {u"sessions.json"_s, "mergeSession", [] { SessionsStore::mergeSession(u"A"_s, u"B"_s); }},
        {u"sessions.json"_s, "splitSessionMultiway",
         [] { SessionsStore::splitSessionMultiway(u"A"_s, {{u"B"_s, 30}, {u"C"_s, 30}}); }},
        {u"invoices.json"_s, "InvoiceLedger::load", [] { InvoiceLedger::load(); }},
        {u"invoices.json"_s, "append", [] { InvoicesStore::append(QJsonObject{{u"id"_s, u"INV-1"_s}}); }},
        {u"invoices.json"_s, "markPaid", [] { InvoicesStore::markPaid(someInvoice()); }},
        {u"invoices.json"_s, "markUnpaid", [] { InvoicesStore::markUnpaid(someInvoice()); }},
        {u"invoices.json"_s, "updateClientName", [] { InvoicesStore::updateClientName(u"A"_s, u"B"_s); }},
        {u"invoices.json"_s, "overdueCount", [] { InvoicesStore::overdueCount(); }},
        {u"invoice_prefs.json"_s, "nextInvoiceNumber", [] { InvoicesStore::nextInvoiceNumber(2024); }},
        {u"invoice_prefs.json"_s, "loadSnapshot", [] { PrefsStore::loadSnapshot(); }},
        {u"invoice_prefs.json"_s, "setRate", [] { PrefsStore::setRate(u"A"_s, 50); }},
        {u"invoice_prefs.json"_s, "setPiHintShown", [] { PrefsStore::setPiHintShown(true); }},
        {u"clients.json"_s, "createClient", [] { ClientsStore::createClient(u"A"_s); }},
        {u"clients.json"_s, "addProject", [] { ClientsStore::addProject(u"P"_s, u"A"_s); }},
        {u"clients.json"_s, "renameClient", [] { ClientsStore::renameClient(u"A"_s, u"B"_s); }},
        {u"clients.json"_s, "deleteClient", [] { ClientsStore::deleteClient(u"A"_s); }},
        {u"v2_client_profiles.json"_s, "put", [] { ClientProfilesStore::put(u"A"_s, ClientProfile{}); }},
        {u"v2_client_drafts.json"_s, "removeSession", [] { ClientDraftsStore::removeSession(u"A"_s); }},
        {u"projects.json"_s, "addSession", [] { ProjectsStore::addSession(u"S"_s, u"P"_s); }},
        {u"projects.json"_s, "removeSession", [] { ProjectsStore::removeSession(u"S"_s); }},
        {u"v2_planned_projects.json"_s, "loadAll", [] { PlannedProjectsStore::loadAll(); }},
        {u"v2_planned_projects.json"_s, "remove", [] { PlannedProjectsStore::remove(u"x"_s); }},
        {u"v2_hidden_invoices.json"_s, "hide", [] { HiddenInvoicesStore::hide(u"k"_s); }},
        {u"v2_hidden_archive_sessions.json"_s, "unhide", [] { HiddenArchiveSessionsStore::unhide(u"k"_s); }},
        {u"v2_session_assignments.json"_s, "loadAll", [] { SessionAssignmentStore::loadAll(); }},
        {u"idle_settings.json"_s, "load", [] { IdleSettingsStore::load(); }},
        {u"idle_settings.json"_s, "save", [] { IdleSettingsStore::save({}); }, true},
        {u".major_session.json"_s, "stop", [] { MajorSessionStore::stop(); }, true},
        {u"hourloom_state.json"_s, "writeField", [] {
             // The wait belongs inside the timed call: a write that ended after the second
             // snapshot would go unnoticed.
             StateStore::writeField(u"k"_s, 1);
             StateStore::waitForWrites();
         }, true},
        {u".core_status.json"_s, "CoreStatusFile::read", [] { CoreStatusFile::read(0); }},
        {u".signals/pause_tracking"_s, "SignalFiles::send", [] { SignalFiles::send(SignalFiles::pauseTracking); },
         true},
    };
    return list;
}

// Runs `work` on a thread of its own and gives up on it after a second: a call that
// blocks on a FIFO would otherwise stop the whole test run.
bool finishesWithinASecond(const std::function<void()> &work)
{
    // The thread is detached and may outlive this function when the call blocks. The mutex,
    // condition and flag are therefore owned jointly through shared pointers, and the thread's
    // lambda holds its own copy of work.
    auto state = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
    auto done = std::make_shared<bool>(false);
    std::thread([state, done, work] {
        work();
        // Setting the flag under the lock keeps the wake-up from falling between the waiter's
        // check of the flag and its going to sleep.
        std::lock_guard lock(state->first);
        *done = true;
        state->second.notify_one();
    }).detach();
    std::unique_lock lock(state->first);
    // The result is the flag's value, so work that finished before the wait began counts as done
    // at once, and a timeout gives false.
    return state->second.wait_for(lock, std::chrono::seconds(1), [&] { return *done; });
}

// Everything that could tell a change: each entry's kind, size, time, inode and link.
QStringList snapshot(const QString &root)
{
    QStringList lines;
    // Hidden is needed for names such as .major_session.json, and System for FIFOs, devices and
    // links that do not resolve. Without them the planted entry could be absent from both
    // snapshots and they would match whatever happened to it.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // lstat describes the link itself, where stat would follow it to the device or fail on the
        // self link.
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        // The inode shows a file swapped for a new one of equal size, and the nanoseconds show a
        // rewrite within the same second.
        lines << u"%1 %2 %3 %4 %5.%6 %7"_s.arg(path).arg(st.st_mode).arg(st.st_size).arg(st.st_ino)
                     .arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec).arg(QFile::symLinkTarget(path));
    }
    // Directory iteration promises no order, so the lines are sorted to make two snapshots
    // comparable.
    lines.sort();
    return lines;
}

// A device that reads zeros without end. Where the test may make one (as root, where
// a fault that writes through the link could also replace the system's own), it is a
// private copy in the test's folder; elsewhere the system's, which it cannot replace.
QByteArray zeroDevice(const QString &root)
{
    const QByteArray own = QFile::encodeName(root + u"/zero"_s);
    // Creating a device node normally needs privileges, so failure here is expected for an
    // ordinary user and leads to the system's device.
    if (::mknod(own.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        return own;
    return QByteArrayLiteral("/dev/zero");
}

void plant(Odd odd, const QString &path, const QString &root)
{
    const QByteArray p = QFile::encodeName(path);
    switch (odd) {
    case Odd::Fifo:
        QVERIFY(::mkfifo(p.constData(), 0600) == 0);
        break;
    case Odd::LinkToDevZero:
        QVERIFY(::symlink(zeroDevice(root).constData(), p.constData()) == 0);
        break;
    case Odd::SelfLink:
        // The link's target is its own path, so following it loops until the system gives up with
        // an error.
        QVERIFY(::symlink(p.constData(), p.constData()) == 0);
        break;
    case Odd::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case Odd::Oversized: {
        // Sparse: larger than any kind's limit without using the disk.
        QFile file(path);
        // The file opens like a real sessions file and is then extended to 2^30 bytes, which is 1
        // GiB; the added part reads as zeros.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"sessions\":[");
        QVERIFY(file.resize(qint64(1) << 30));
        break;
    }
    }
}
}

class TestOddFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyCallLeavesOddFilesAlone_data();
    void everyCallLeavesOddFilesAlone();
};

void TestOddFiles::everyCallLeavesOddFilesAlone_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("odd");
    const QList<std::pair<Odd, const char *>> kinds{{Odd::Fifo, "fifo"},
                                                    {Odd::LinkToDevZero, "link to /dev/zero"},
                                                    {Odd::SelfLink, "self link"},
                                                    {Odd::Folder, "folder"},
                                                    {Odd::Oversized, "oversized"}};
    for (qsizetype i = 0; i < calls().size(); ++i) {
        for (const auto &[odd, label] : kinds) {
            // A call that writes without reading may rightly replace an oversized file, which
            // would change the snapshot. Such calls get four rows and the others five.
            if (odd == Odd::Oversized && calls().at(i).replacesWhole)
                continue;
            const Call &c = calls().at(i);
            // The file name keeps row names distinct, since removeSession and loadAll each occur
            // for two different stores. A row reads "sessions.json appendLog, fifo".
            QTest::addRow("%s %s, %s", qPrintable(c.file), c.name, label) << int(i) << int(odd);
        }
    }
}

void TestOddFiles::everyCallLeavesOddFilesAlone()
{
    QFETCH(int, call);
    QFETCH(int, odd);
    TestEnvironment env;
    const Call &c = calls().at(call);
    // Some files sit in a subfolder, such as .signals/pause_tracking, and planting a FIFO or link
    // there fails unless the folder exists.
    QVERIFY(QDir().mkpath(QFileInfo(env.dataFile(c.file)).absolutePath()));
    plant(Odd(odd), env.dataFile(c.file), env.root());
    const QStringList before = snapshot(env.root());
    // On a timeout the test ends here, without comparing folders while the call may still be
    // running.
    QVERIFY2(finishesWithinASecond(c.run), "the call blocked");
    QCOMPARE(snapshot(env.root()), before);
}

QTEST_GUILESS_MAIN(TestOddFiles)
#include "tst_odd_files.moc"
