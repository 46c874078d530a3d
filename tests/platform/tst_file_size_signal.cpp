/*
 * Checks that this process ignores the file size signal while the programs it starts get the
 * default action back. The first step sets the signal to ignored for the whole process, and the
 * later tests depend on that. Children report their own signal mask from /proc, started through
 * the runner, detached, or as a bare QProcess for comparison. A URL handler takes the place of the
 * desktop's opener to look at the disposition during the call.
 */
#include "data/FileTrouble.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopOpen.h"
#include "platform/FileSizeSignal.h"
#include "platform/LinuxProcessRunner.h"
#include "support/TestEnvironment.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

class TestFileSizeSignal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void writePastTheLimitFailsInsteadOfKilling();
    void childrenGetTheDefaultBack_data();
    void childrenGetTheDefaultBack();
    void theDesktopsOpenerStartsWithTheDefault();
};

namespace {

// Here /proc/self is the grep process itself. Ignored signals stay ignored across fork and exec,
// so grep shows what the shell was started with.
const QString kShowIgnored = QStringLiteral("grep SigIgn /proc/self/status");

// Whether a "SigIgn:" line of /proc/<pid>/status has SIGXFSZ in its mask.
bool ignoresFileSizeSignal(const QByteArray &statusLine)
{
    bool ok = false;
    const quint64 mask = statusLine.mid(statusLine.indexOf(':') + 1).trimmed().toULongLong(&ok, 16);
    if (!ok)
        qFatal("no signal mask in \"%s\"", statusLine.constData());
    // Signal n is bit n-1 of the mask. Where SIGXFSZ is 25, as on x86 Linux, that is bit 24, so
    // 0000000001000000 means ignored.
    return mask & (quint64(1) << (SIGXFSZ - 1));
}

QByteArray lineFromRunner()
{
    LinuxProcessRunner runner;
    return runner.run(QStringLiteral("sh"), {QStringLiteral("-c"), kShowIgnored}).standardOutput;
}

QByteArray lineFromPlainProcess()
{
    QProcess process;
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), kShowIgnored});
    process.waitForFinished();
    return process.readAllStandardOutput();
}

// A detached child has no pipe back, so it reports through a file. It writes to a ".part" name and
// renames that when done; the file waited for therefore appears with its content complete. In the
// script $1 is the path, as the second "sh" fills $0. Any failure gives an empty line, which the
// caller's check on "SigIgn:" rejects.
QByteArray lineFromDetached(const TestEnvironment &env)
{
    const QString out = env.root() + QStringLiteral("/status");
    if (!FileSizeSignal::startDetached(QStringLiteral("sh"),
                                       {QStringLiteral("-c"), kShowIgnored + QStringLiteral(" > \"$1.part\" && mv \"$1.part\" \"$1\""),
                                        QStringLiteral("sh"), out}))
        return QByteArray();
    QFile file(out);
    if (!QTest::qWaitFor([&] { return file.exists(); }, 5000) || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool ignoredNow()
{
    // With no new action given, sigaction only reports the current one.
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    return now.sa_handler == SIG_IGN;
}

// Stands in for the desktop's opener: Qt starts it inside openUrl, as the handler runs.
class Opener : public QObject
{
    Q_OBJECT
public:
    // Starts as true, so the test cannot pass on a handler that never ran.
    bool ignoredWhileOpening = true;
    int opened = 0;
public Q_SLOTS:
    void open(const QUrl &)
    {
        ++opened;
        ignoredWhileOpening = ignoredNow();
    }
};

} // namespace

void TestFileSizeSignal::initTestCase()
{
    FileSizeSignal::ignore();
}

// Without the program's own disposition the kernel would end this process here.
void TestFileSizeSignal::writePastTheLimitFailsInsteadOfKilling()
{
    TestEnvironment env;
    const QString path = env.root() + QStringLiteral("/big");
    struct rlimit before {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    // Only the soft limit goes down, because a process may raise that again up to the hard limit
    // without privileges.
    small.rlim_cur = 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 64 KiB against a limit of 1024 bytes, so the write has to fail partway.
    const bool written = AtomicFile::write(path, QByteArray(64 * 1024, 'x'));
    const std::optional<AtomicFile::Failure> failure = AtomicFile::lastFailure();
    ::setrlimit(RLIMIT_FSIZE, &before);

    // The checks wait until the old limit is back: a failing one returns at once and would leave
    // the small limit to the tests that follow.
    QVERIFY(!written);
    QVERIFY(failure);
    QCOMPARE(failure->error, EFBIG);
    QCOMPARE(FileTrouble::writeCause(failure->error), QStringLiteral("the file is too large"));
    // A failed write must leave nothing under the final name.
    QVERIFY(!QFile::exists(path));
}

void TestFileSizeSignal::childrenGetTheDefaultBack_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("ignored");
    QTest::newRow("through the process runner") << "runner" << false;
    QTest::newRow("detached") << "detached" << false;
    // The control: a child started without the helper inherits what this process ignores.
    QTest::newRow("a bare QProcess") << "plain" << true;
}

void TestFileSizeSignal::childrenGetTheDefaultBack()
{
    QFETCH(QString, start);
    QFETCH(bool, ignored);
    TestEnvironment env;
    const QByteArray line = start == "runner" ? lineFromRunner()
                            : start == "plain" ? lineFromPlainProcess()
                                               : lineFromDetached(env);
    QVERIFY2(line.startsWith("SigIgn:"), line.constData());
    QCOMPARE(ignoresFileSizeSignal(line), ignored);
}

// A link, "Open PDF" or "Show in Folder": whatever the desktop starts for it inherits
// the disposition of the moment, and the program's own comes back after.
void TestFileSizeSignal::theDesktopsOpenerStartsWithTheDefault()
{
    Opener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    DesktopOpen::url(QUrl::fromLocalFile(QStringLiteral("/tmp")));
    // Removed before the checks, since an early return would leave Qt pointing at an opener that
    // no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(opener.opened, 1);
    QVERIFY(!opener.ignoredWhileOpening);
    QVERIFY(ignoredNow());
}

QTEST_MAIN(TestFileSizeSignal)
#include "tst_file_size_signal.moc"
