/*
 * Rebuilds the data folder as a crash would leave it, runs DataFolderRecovery::run() once, then
 * checks which contents and hidden files remain. Staged writes two old files, their staged
 * successors and the matching record contents. A test writes that record and carries out some of
 * the renames by hand, which fixes the moment of the crash. File identities must be taken before
 * those renames, because the record describes the folder as it was before the action. The last two
 * tests cover the sweep of leftovers and the log messages.
 */
#include "data/DataFolderRecovery.h"
#include "platform/IntentRecord.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// The record and the POSIX calls take paths as bytes, so they get the same encoding Qt uses for
// file names.
QByteArray enc(const QString &path)
{
    return QFile::encodeName(path);
}

// A data folder as a crash leaves it: clients.json and its profiles staged beside
// them, under a record that names both.
struct Staged
{
    // Both targets must exist before the placements are built, since each placement reads its
    // target's identity from disk. The order counts too: tests rename placements[0] as the clients
    // file and placements[1] as the profiles, and removeLast() drops the profiles.
    explicit Staged(const TestEnvironment &env) : env(env)
    {
        env.writeDataFile(u"clients.json"_s, "old clients");
        env.writeDataFile(u"v2_client_profiles.json"_s, "old profiles");
        env.writeDataFile(u".clients.json.save-abc"_s, "new clients");
        env.writeDataFile(u".v2_client_profiles.json.save-def"_s, "new profiles");
        contents.placements = {placement(u"clients.json"_s, u".clients.json.save-abc"_s),
                               placement(u"v2_client_profiles.json"_s, u".v2_client_profiles.json.save-def"_s)};
    }
    IntentRecord::Placement placement(const QString &target, const QString &staged) const
    {
        // The identity is that of the old target, not of the staged file, so a target replaced
        // later no longer matches it.
        return {enc(env.dataFile(staged)), enc(env.dataFile(target)), IntentRecord::FileId::at(enc(env.dataFile(target)))};
    }
    QByteArray recordPath() const { return enc(env.dataFile(u".hourloom-intent-test"_s)); }
    // With whole false the record is left cut short, as if the crash came while it was being
    // written.
    void write(bool whole) const { QCOMPARE(IntentRecord::write(recordPath(), contents, whole), 0); }
    // Record, staged files and log sibling all start with a dot, so an empty list means nothing of
    // the action is left at the top level. Subfolders are not searched.
    QStringList hidden() const { return QDir(env.dataDir()).entryList({u".*"_s}, QDir::Files | QDir::Hidden); }

    // Held by reference, so the environment has to be declared before Staged and outlive it.
    const TestEnvironment &env;
    IntentRecord::Contents contents;
};

// Saves by renaming a new file over the path. The path then names a different file, where an
// in-place rewrite would keep the old identity.
void replaceWith(const QString &path, const QByteArray &bytes)
{
    const QString next = path + u".tracker-tmp"_s;
    QFile f(next);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    // Closing flushes QFile's buffer, so the rename puts the complete contents in place.
    f.close();
    QCOMPARE(std::rename(enc(next).constData(), enc(path).constData()), 0);
}
// The messages logged while it lives, with their category; Qt Test's own handler
// would only print them.
struct LoggedMessages
{
    struct Message
    {
        QtMsgType type;
        QString category;
        QString text;
    };
    LoggedMessages() { previous = qInstallMessageHandler(&LoggedMessages::keep); }
    ~LoggedMessages() { qInstallMessageHandler(previous); }
    // Qt takes a plain function pointer as handler, so this is static and the messages go to a
    // static list. That list outlives the object and must be cleared before each use.
    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        kept().append({type, QString::fromUtf8(context.category), text});
    }
    static QList<Message> &kept()
    {
        static QList<Message> messages;
        return messages;
    }
    QtMessageHandler previous = nullptr;
};
} // namespace

// After a crash the next launch finds every multi-file action wholly done or wholly
// undone, and none of the program's own leftovers.
class TestDataFolderRecovery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aRecordDecidesTheAction_data();
    void aRecordDecidesTheAction();
    void theLogDecidesAnActionThatEditedIt_data();
    void theLogDecidesAnActionThatEditedIt();
    void onlyTheProgramsOwnLeftoversAreSwept();
    void theDecisionsAreLoggedOnlyWhenAskedFor_data();
    void theDecisionsAreLoggedOnlyWhenAskedFor();
};

// "crash" names the step reached; the other columns give the contents expected after recovery.
void TestDataFolderRecovery::aRecordDecidesTheAction_data()
{
    QTest::addColumn<QString>("crash");
    QTest::addColumn<QByteArray>("clients");
    QTest::addColumn<QByteArray>("profiles");
    QTest::newRow("while staging: no record") << "no record" << QByteArray("old clients") << QByteArray("old profiles");
    QTest::newRow("while writing the record") << "cut record" << QByteArray("old clients") << QByteArray("old profiles");
    // Nothing in place yet: undone, as whole as finishing, and true to a refused
    // commit's "Nothing was changed."
    QTest::newRow("before the first rename") << "record" << QByteArray("old clients") << QByteArray("old profiles");
    // The rename has already overwritten the old clients, so undoing is no longer possible and
    // only finishing makes the pair match.
    QTest::newRow("between the two renames") << "first placed" << QByteArray("new clients") << QByteArray("new profiles");
    QTest::newRow("after the last rename") << "both placed" << QByteArray("new clients") << QByteArray("new profiles");
    // A record a refused rename left for this launch after the first file; the
    // profiles were saved again since: the newer file wins over the staged one.
    QTest::newRow("a target written since") << "written since" << QByteArray("new clients") << QByteArray("newer profiles");
}

void TestDataFolderRecovery::aRecordDecidesTheAction()
{
    QFETCH(QString, crash);
    QFETCH(QByteArray, clients);
    QFETCH(QByteArray, profiles);
    TestEnvironment env;
    const Staged staged(env);
    if (crash != "no record")
        staged.write(crash != "cut record");
    // All three cases share the first rename; the later steps build on it.
    if (crash == "first placed" || crash == "both placed" || crash == "written since")
        QCOMPARE(::rename(staged.contents.placements[0].staged, staged.contents.placements[0].target), 0);
    if (crash == "both placed")
        QCOMPARE(::rename(staged.contents.placements[1].staged, staged.contents.placements[1].target), 0);
    // The profiles path now holds a file other than the one recorded, so the staged profiles must
    // be dropped, not placed.
    if (crash == "written since")
        replaceWith(env.dataFile(u"v2_client_profiles.json"_s), "newer profiles");

    DataFolderRecovery::run();
    QCOMPARE(env.readDataFile(u"clients.json"_s), clients);
    QCOMPARE(env.readDataFile(u"v2_client_profiles.json"_s), profiles);
    QCOMPARE(staged.hidden(), QStringList());
}

// In the last two rows the log is a file the tracker wrote, so its own identity cannot tell them
// apart. The sibling name can: after a swap it holds the old log, without one it still holds ours.
void TestDataFolderRecovery::theLogDecidesAnActionThatEditedIt_data()
{
    QTest::addColumn<QString>("crash");
    QTest::addColumn<bool>("finished");
    QTest::newRow("before the swap") << "before" << false;
    QTest::newRow("right after the swap") << "swapped" << true;
    QTest::newRow("after the swap, the tracker wrote again") << "swapped, tracker after" << true;
    QTest::newRow("the tracker wrote before our swap") << "tracker first" << false;
}

// The log is the one file another program writes: it is never rolled forward, and
// whether it moved decides whether the files staged with it follow.
void TestDataFolderRecovery::theLogDecidesAnActionThatEditedIt()
{
    QFETCH(QString, crash);
    QFETCH(bool, finished);
    TestEnvironment env;
    Staged staged(env);
    // Only the clients file follows the log here; the staged profiles stay on disk with no record
    // naming them.
    staged.contents.placements.removeLast();
    env.writeDataFile(u"sessions.json"_s, "old log");
    env.writeDataFile(u".sessions.json.edit-1"_s, "our log");
    const QByteArray log = enc(env.dataFile(u"sessions.json"_s));
    const QByteArray ours = enc(env.dataFile(u".sessions.json.edit-1"_s));
    // Both identities are read before the swap, while each name still holds its original file.
    staged.contents.pivot = IntentRecord::Pivot{log, ours, IntentRecord::FileId::at(log), IntentRecord::FileId::at(ours)};
    staged.write(true);
    // RENAME_EXCHANGE swaps the two names in one step, so the log's name is never missing and the
    // old log lands at the sibling.
    if (crash.startsWith("swapped"))
        QCOMPARE(::renameat2(AT_FDCWD, ours.constData(), AT_FDCWD, log.constData(), RENAME_EXCHANGE), 0);
    if (crash == "swapped, tracker after") // the old log stays at our name until the action is over
        replaceWith(env.dataFile(u"sessions.json"_s), "tracker's log with ours");
    if (crash == "tracker first")
        replaceWith(env.dataFile(u"sessions.json"_s), "tracker's log");
    // Read after the simulated crash, so the comparison below proves that recovery itself left the
    // log alone.
    const QByteArray logBefore = env.readDataFile(u"sessions.json"_s);

    DataFolderRecovery::run();
    QCOMPARE(env.readDataFile(u"clients.json"_s), QByteArray(finished ? "new clients" : "old clients"));
    QCOMPARE(env.readDataFile(u"sessions.json"_s), logBefore);
    QCOMPARE(staged.hidden(), QStringList()); // the unnamed sibling is a leftover
}

void TestDataFolderRecovery::onlyTheProgramsOwnLeftoversAreSwept()
{
    TestEnvironment env;
    // This process is running, so a file carrying its number counts as in use and must stay.
    const QString live = u".sessions.json.edit-%1"_s.arg(::getpid());
    // A process number no process has: above the kernel's largest.
    const QString gone = u".sessions.json.edit-99999999"_s;
    // The last name lies in a subfolder, so the sweep has to look below the top level.
    const QStringList leftovers{u".clients.json.save-1x2y"_s, gone, u"invoice_archive/.A_1.pdf.save-zz"_s};
    // Near misses: no save or edit mark, nothing after "save", or no leading dot.
    const QStringList others{u"sessions.json"_s, live, u".sessions.json.tmp"_s, u".tracker.save"_s,
                             u"clients.json.save-1"_s};
    for (const QString &name : leftovers + others)
        QVERIFY(env.writeDataFile(name, "x"));

    // The settings code's private folders: a killed run's goes, a live one's stays.
    const QString killedRun = QDir::tempPath() + u"/hourloom-settings-99999999-aB3dE9"_s;
    const QString thisRun = QDir::tempPath() + u"/hourloom-settings-%1-aB3dE9"_s.arg(::getpid());
    for (const QString &folder : {killedRun, thisRun}) {
        QVERIFY(QDir().mkpath(folder));
        // A file inside means the killed run's folder can only go if its contents are removed as
        // well.
        QFile copy(folder + u"/1f.copy.conf"_s);
        QVERIFY(copy.open(QIODevice::WriteOnly));
    }

    const DataFolderRecovery::Report report = DataFolderRecovery::run();
    for (const QString &name : leftovers)
        QVERIFY2(!QFile::exists(env.dataFile(name)), qPrintable(name));
    for (const QString &name : others)
        QVERIFY2(QFile::exists(env.dataFile(name)), qPrintable(name));
    QVERIFY(!QFile::exists(killedRun));
    QVERIFY(QFile::exists(thisRun + u"/1f.copy.conf"_s));
    QDir(thisRun).removeRecursively();
    // Other programs' runs that ended may leave folders of their own in a shared TMPDIR.
    for (const QString &name : leftovers)
        QVERIFY(report.swept.contains(env.dataFile(name)));
    QVERIFY(report.swept.contains(killedRun));
}

void TestDataFolderRecovery::theDecisionsAreLoggedOnlyWhenAskedFor_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("logged");
    QTest::newRow("by default") << QString() << false;
    QTest::newRow("storage info on") << u"hourloom.storage.info=true"_s << true;
    QTest::newRow("another floor on") << u"hourloom.log.info=true"_s << false;
}

void TestDataFolderRecovery::theDecisionsAreLoggedOnlyWhenAskedFor()
{
    QFETCH(QString, rules);
    QFETCH(bool, logged);
    TestEnvironment env;
    const Staged staged(env);
    staged.write(true);
    QVERIFY(env.writeDataFile(u".projects.json.save-9q"_s, "x"));

    QLoggingCategory::setFilterRules(rules);
    // Messages kept from an earlier row would otherwise be counted in this one.
    LoggedMessages::kept().clear();
    {
        // The inner scope puts Qt Test's handler back before the checks, so their failures are
        // still reported.
        const LoggedMessages messages;
        DataFolderRecovery::run();
    }
    // Reset ahead of the checks, since a failing one returns early and would leave the rule on for
    // later rows.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(staged.hidden(), QStringList());

    QStringList infos;
    // Runs for the silent rows too, so a warning or a message of another category fails there as
    // well.
    for (const LoggedMessages::Message &m : std::as_const(LoggedMessages::kept())) {
        QCOMPARE(m.category, u"hourloom.storage"_s);
        QCOMPARE(m.type, QtInfoMsg);
        infos << m.text;
    }
    if (!logged) {
        QCOMPARE(infos, QStringList());
        return;
    }
    // The two are the staged clients and profiles; the projects file is in no record and gets its
    // own message.
    QVERIFY(infos.contains(u"Undid an action a crash interrupted: removed 2 staged file(s)"_s));
    QVERIFY(infos.contains(u"Removed a leftover of an earlier run: %1"_s.arg(env.dataFile(u".projects.json.save-9q"_s))));
}

QTEST_GUILESS_MAIN(TestDataFolderRecovery)
#include "tst_data_folder_recovery.moc"
