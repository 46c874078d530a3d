/*
 * Runs the HourloomHelper program as a separate process with script text as its argument and
 * checks standard output, standard error and exit code. Two tables hold most of the cases, one for
 * results, script errors and a missing argument, the other for syntax errors. The remaining tests
 * cover shell-like text, bytes that are not UTF-8 and an environment without a display. Their runs
 * go through runProcess, which turns a hung or crashed helper into a result that no case expects.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// The default exit code of -1 marks a run that timed out, crashed or never started. The codes
// expected from the helper are 0, 1 and 2, so such a run cannot pass for a real result.
struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// HOURLOOM_BIN_DIR has to name the folder that holds the helper. If it is unset, QDir falls back
// to the current directory.
QString helperPath()
{
    return QDir(qEnvironmentVariable("HOURLOOM_BIN_DIR")).filePath(QStringLiteral("HourloomHelper"));
}

// The caller supplies the process so that it can set a working directory or an environment before
// the start.
Outcome runProcess(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not start. After kill() the second
    // wait lets the process end before its QProcess is destroyed.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

Outcome runHelper(const QStringList &arguments)
{
    QProcess process;
    return runProcess(process, helperPath(), arguments);
}

}

class TestScriptRunner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void outcomes_data();
    void outcomes();
    void syntaxErrors_data();
    void syntaxErrors();
    void scriptTextIsNeverExecuted();
    void sourceThatIsNotUtf8IsRefused();
    void needsNoDisplay();
};

// QtTest runs this first and skips the other tests if it fails, so a missing helper gives one
// clear message instead of a failure per row.
void TestScriptRunner::initTestCase()
{
    QVERIFY2(QFileInfo(helperPath()).isExecutable(),
             qPrintable(QStringLiteral("HourloomHelper is not built at ") + helperPath()));
}

// The rows fix the output rules: exit code 0 for a result, 1 for a script error, 2 for a missing
// argument. Text that is not empty is printed with one line feed added, while an empty result
// prints nothing. Values must match the columns in order and type, hence the explicit QByteArray.
void TestScriptRunner::outcomes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("exitCode");

    const QByteArray none;
    QTest::newRow("no argument") << QStringList() << none << QByteArray("usage: HourloomHelper <applescript-source>\n") << 2;
    QTest::newRow("text result") << QStringList{"return \"hello\""} << QByteArray("hello\n") << none << 0;
    QTest::newRow("only the first of three arguments runs")
        << QStringList{"return \"first\"", "error \"second\"", "return \"third\""} << QByteArray("first\n") << none << 0;
    QTest::newRow("empty text result") << QStringList{"return \"\""} << none << none << 0;
    QTest::newRow("no value") << QStringList{"return"} << none << none << 0;
    QTest::newRow("empty script") << QStringList{""} << none << none << 0;
    QTest::newRow("white space only") << QStringList{" \n\t "} << none << none << 0;
    // The script itself holds a backslash and an n, which the helper decodes to a line feed. Its
    // own closing line feed then follows, which makes two.
    QTest::newRow("result ending in a line feed gets one more") << QStringList{"return \"a\\n\""} << QByteArray("a\n\n") << none << 0;
    QTest::newRow("escapes") << QStringList{"return \"say \\\"hi\\\" \\\\ bye\""} << QByteArray("say \"hi\" \\ bye\n") << none << 0;
    QTest::newRow("line break inside text") << QStringList{"return \"a\nb\""} << QByteArray("a\nb\n") << none << 0;
    QTest::newRow("utf-8 text") << QStringList{QStringLiteral("return \"Café ☕ 日本\"")} << QStringLiteral("Café ☕ 日本\n").toUtf8() << none << 0;
    // Keywords ignore case, and the number is parsed rather than copied: -042 comes back as -42.
    QTest::newRow("negative integer") << QStringList{"  RETURN -042\n"} << QByteArray("-42\n") << none << 0;
    QTest::newRow("error with message") << QStringList{"error \"Photoshop is not running\""} << none << QByteArray("Photoshop is not running\n") << 1;
    QTest::newRow("error without message") << QStringList{"error"} << none << QByteArray("AppleScript error\n") << 1;
    // Unlike the bare error above, an explicit empty message is kept, so only the line feed is
    // printed.
    QTest::newRow("error with empty message") << QStringList{"error \"\""} << none << QByteArray("\n") << 1;
}

void TestScriptRunner::outcomes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, exitCode);
    TestEnvironment env;
    const Outcome outcome = runHelper(arguments);
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.out, out);
    QCOMPARE(outcome.exitCode, exitCode);
}

void TestScriptRunner::syntaxErrors_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("unknown statement") << QStringLiteral("display dialog \"hi\"")
                                       << QByteArray("Syntax error: Expected \"return\" or \"error\" but found \"display\".");
    QTest::newRow("unclosed text") << QStringLiteral("return \"abc")
                                   << QByteArray("Syntax error: Expected a closing quote but found end of script.");
    QTest::newRow("text ending in a backslash") << QStringLiteral("return \"abc\\")
                                                << QByteArray("Syntax error: Expected a closing quote but found end of script.");
    QTest::newRow("unknown escape") << QStringLiteral("return \"a\\tb\"")
                                    << QByteArray("Syntax error: Unknown escape \"\\t\" in text; only \\\", \\\\ and \\n are allowed.");
    QTest::newRow("second statement") << QStringLiteral("return \"a\"\nreturn \"b\"")
                                      << QByteArray("Syntax error: Expected end of script but found \"return\".");
    // A line break ends the statement. The bare return is already complete, and the 5 after it is
    // left over.
    QTest::newRow("value on the next line") << QStringLiteral("return\n5")
                                            << QByteArray("Syntax error: Expected end of script but found \"5\".");
    // The integer ends at the point, so 1 is accepted and .5 is left over. Letters glued to
    // digits, as in 12abc below, make the whole token invalid instead.
    QTest::newRow("decimal number") << QStringLiteral("return 1.5")
                                    << QByteArray("Syntax error: Expected end of script but found \".5\".");
    QTest::newRow("integer glued to a word") << QStringLiteral("return 12abc")
                                             << QByteArray("Syntax error: Expected a text in quotes or an integer but found \"12abc\".");
    QTest::newRow("integer out of range") << QStringLiteral("return 99999999999999999999")
                                          << QByteArray("Syntax error: The integer \"99999999999999999999\" is not valid or out of range.");
    QTest::newRow("lone minus") << QStringLiteral("return -")
                                << QByteArray("Syntax error: The integer \"-\" is not valid or out of range.");
    QTest::newRow("expression") << QStringLiteral("return name of application \"Finder\"")
                                << QByteArray("Syntax error: Expected a text in quotes or an integer but found \"name\".");
    QTest::newRow("error with a number") << QStringLiteral("error 5")
                                         << QByteArray("Syntax error: Expected a text in quotes but found \"5\".");
    QTest::newRow("keyword prefix") << QStringLiteral("returned")
                                    << QByteArray("Syntax error: Expected \"return\" or \"error\" but found \"returned\".");
    // The quoted text is cut to 40 characters and an ellipsis, so a long script cannot flood the
    // message.
    QTest::newRow("long token is shortened") << QStringLiteral("x").repeated(100)
                                             << QByteArray("Syntax error: Expected \"return\" or \"error\" but found \"")
            + QByteArray(40, 'x') + QStringLiteral("…\".").toUtf8();
}

void TestScriptRunner::syntaxErrors()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, message);
    TestEnvironment env;
    const Outcome outcome = runHelper({script});
    QCOMPARE(outcome.err, message + '\n');
    QCOMPARE(outcome.out, QByteArray());
    QCOMPARE(outcome.exitCode, 1);
}

// Script text comes from another program; whatever it looks like, nothing but
// the closed parser ever sees it.
void TestScriptRunner::scriptTextIsNeverExecuted()
{
    TestEnvironment env;
    // If a shell ever ran the touch in one of these scripts, this file would appear, so its
    // absence is checked after each run.
    const QString marker = env.root() + QStringLiteral("/pwned");
    const QStringList hostile{
        QStringLiteral("do shell script \"touch %1\"").arg(marker),
        QStringLiteral("return \"x\"; touch %1").arg(marker),
        QStringLiteral("$(touch %1)").arg(marker),
        QStringLiteral("`touch %1`").arg(marker),
        QStringLiteral("return \"$(touch %1)\"").arg(marker),
    };
    for (const QString &script : hostile) {
        QProcess process;
        process.setWorkingDirectory(env.root());
        const Outcome outcome = runProcess(process, helperPath(), {script});
        // The last script is a valid return and gives 0, while a refused one gives 1. A crash or
        // timeout gives -1 and fails here.
        QVERIFY2(outcome.exitCode == 0 || outcome.exitCode == 1, qPrintable(script));
        QVERIFY2(!QFileInfo::exists(marker), qPrintable(script));
    }
    QCOMPARE(runHelper({QStringLiteral("return \"$(touch %1)\"").arg(marker)}).out,
             QStringLiteral("$(touch %1)\n").arg(marker).toUtf8());
}

void TestScriptRunner::sourceThatIsNotUtf8IsRefused()
{
    TestEnvironment env;
    // The shell receives the helper path as $0 and replaces itself with that program through exec,
    // so output and exit code are the helper's own. printf turns \377 into the byte 0xFF, which
    // never occurs in UTF-8.
    QProcess process;
    // QProcess passes arguments as text; a shell is the simplest way to hand over raw bytes.
    const Outcome outcome = runProcess(process, QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf 'return \"\\377\"')\""),
                                        helperPath()});
    QCOMPARE(outcome.err, QByteArray("Syntax error: the script is not valid UTF-8 text.\n"));
    QCOMPARE(outcome.out, QByteArray());
    QCOMPARE(outcome.exitCode, 1);
}

// A GUI application object would abort without a usable display platform.
void TestScriptRunner::needsNoDisplay()
{
    TestEnvironment env;
    QProcess process;
    // setProcessEnvironment replaces the whole environment, so the copy starts from the current
    // one and changes only the display settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    const Outcome outcome = runProcess(process, helperPath(), {QStringLiteral("return \"ok\"")});
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.out, QByteArray("ok\n"));
    QCOMPARE(outcome.exitCode, 0);
}

// The test itself runs under a QCoreApplication, so it needs no display either.
QTEST_GUILESS_MAIN(TestScriptRunner)
#include "tst_script_runner.moc"
