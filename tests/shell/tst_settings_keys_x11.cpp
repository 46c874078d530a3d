/*
 * Starts a private Xvfb server and the built program on it, presses keys with xdotool, and reads
 * the outcome from window titles alone. initTestCase leaves the display name in m_display, which
 * both the xdotool calls and the program's environment take, so it has to run first. A tab switch
 * counts as done once a visible window carries the title of that tab. When Xvfb, xdotool or the
 * built program is absent the run is skipped, not failed.
 */
#include "support/ProgramUnderTest.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

// The real program under a private X server, driven by real key presses through
// XTEST: a key event posted inside Qt passes where the X server's own Shift+Tab
// (ISO_Left_Tab with Shift held) did not.
class TestSettingsKeysX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void ctrlTabAndCtrlShiftTabStepTheTabs();

private:
    // Runs one command on m_display and returns its trimmed output. A search that finds nothing
    // prints nothing, so the empty string means "not there yet" to waitForWindow.
    QString xdotool(const QStringList &arguments);
    // Waits for a shown window whose whole title is `title` (a pattern when `exact`
    // is false); its id, or empty.
    QString waitForWindow(const QString &title, bool exact = true);

    // A member, not a local, because the server has to stay up from initTestCase to
    // cleanupTestCase.
    QProcess m_server;
    QString m_display;
};

void TestSettingsKeysX11::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs Xvfb and xdotool (scripts/setup installs both)");
    if (!QFileInfo(ProgramUnderTest::path()).isExecutable())
        QSKIP("the program is not built");
    // The server picks a free display and writes its number to the pipe it is given.
    int pipe[2];
    QVERIFY(::pipe(pipe) == 0);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before Xvfb takes over: descriptor 9 becomes the write end of the pipe,
    // and has to match the number passed after -displayfd.
    m_server.setChildProcessModifier([fd = pipe[1]] { ::dup2(fd, 9); });
    m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("9"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    ::close(pipe[1]);
    QVERIFY2(m_server.waitForStarted(), "Xvfb did not start");
    QFile number;
    QVERIFY(number.open(pipe[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    // Blocks until the server has written its number. The write end is already closed on this
    // side, so a server that dies ends the read with an empty line instead of leaving it waiting.
    const QByteArray line = number.readLine().trimmed();
    QVERIFY2(!line.isEmpty(), "Xvfb gave no display");
    // A line of "99" becomes the display name ":99".
    m_display = QStringLiteral(":") + QString::fromLatin1(line);
}

void TestSettingsKeysX11::cleanupTestCase()
{
    // After a skip in initTestCase the server was never started and there is nothing to stop.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished(3000);
    }
}

QString TestSettingsKeysX11::xdotool(const QStringList &arguments)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral("xdotool"), arguments);
    run.waitForFinished(5000);
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

QString TestSettingsKeysX11::waitForWindow(const QString &title, bool exact)
{
    // xdotool matches names as patterns, so an exact title is escaped and anchored at both ends;
    // otherwise a longer title containing it would match too.
    const QString pattern = exact ? QStringLiteral("^%1$").arg(QRegularExpression::escape(title)) : title;
    QString found;
    const bool appeared = QTest::qWaitFor(
        [&] {
            // Several windows can match, one id to a line; the first is kept.
            found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                             pattern})
                        .section(QLatin1Char('\n'), 0, 0);
            return !found.isEmpty();
        },
        10000);
    return appeared ? found : QString();
}

void TestSettingsKeysX11::ctrlTabAndCtrlShiftTabStepTheTabs()
{
    TestEnvironment env;
    // The program is a separate process, so its settings must be on disk before it starts.
    QDir().mkpath(env.configDir() + QStringLiteral("/Hourloom"));
    QFile conf(env.configDir() + QStringLiteral("/Hourloom/HourloomV2.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nv2_welcome_seen=true\nv2_migration_decided=true\n");
    conf.close();

    QProcess program;
    // isolate comes first because DISPLAY and the platform are added to the environment it leaves
    // on the process.
    ProgramUnderTest::isolate(program);
    QProcessEnvironment environment = program.processEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(ProgramUnderTest::path());
    QVERIFY(program.waitForStarted());
    // A failed QVERIFY returns from the function at once; the guard still stops the program on
    // that way out.
    const auto stop = qScopeGuard([&] {
        program.terminate();
        if (!program.waitForFinished(3000))
            program.kill();
    });

    // The pattern is anchored at the start, so "Profile — Hourloom Settings" can't be taken for
    // the main window.
    const QString main = waitForWindow(QStringLiteral("^Hourloom "), false);
    QVERIFY2(!main.isEmpty(), "the main window never showed");
    // XTEST keys go to whichever window has the focus, so --sync waits for the focus to arrive
    // before a key is pressed.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")});
    const QString settings = waitForWindow(QStringLiteral("Profile — Hourloom Settings"));
    QVERIFY2(!settings.isEmpty(), "Ctrl+, opened no Settings window on Profile");
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), settings});

    // No --window: a key sent to a window arrives as a synthetic event, not through XTEST.
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Tab")});
    QVERIFY(!waitForWindow(QStringLiteral("Invoice Defaults — Hourloom Settings")).isEmpty());
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+Tab")});
    QVERIFY(!waitForWindow(QStringLiteral("Profile — Hourloom Settings")).isEmpty());
    // The steps so far went Profile, Invoice Defaults, Profile; one more back from the first tab
    // has to wrap to About.
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+Tab")});
    QVERIFY2(!waitForWindow(QStringLiteral("About — Hourloom Settings")).isEmpty(),
             "Ctrl+Shift+Tab did not step back round to the last tab");
}

// No GUI application here: the test process itself opens no window and needs no display of its
// own.
QTEST_GUILESS_MAIN(TestSettingsKeysX11)
#include "tst_settings_keys_x11.moc"
