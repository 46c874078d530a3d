/*
 * Checks the offer to move a running AppImage into the user's Applications folder: when it is
 * made, what it says, and what accepting, declining or a failed copy leaves behind. The relocator
 * reaches the user and the system through a RelocationHost, which FakeHost replaces with fixed
 * answers and recorded calls, while the files are real ones below a TestEnvironment root that
 * serves as the home. An accepted offer goes from the question to the copy, then the relaunch and
 * the end of the process. The last test runs the relaunch script in a real shell.
 */
#include "shell/AppRelocator.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// image, home and accept are set by a test before the call; the other fields record what the
// relocator did. Nothing is started or ended for real.
class FakeHost final : public RelocationHost
{
public:
    // Left empty, it stands for a program that doesn't run from an AppImage.
    QString image;
    QString home;
    bool accept = true;
    int asked = 0;
    QString informative;
    QString failure;
    QString program;
    QStringList arguments;
    bool terminated = false;

    QString runningImagePath() const override { return image; }
    QString homeDir() const override { return home; }
    // Agrees only if the title and both button labels are the expected ones, so a change of
    // wording shows up as a declined move.
    bool confirmMove(const QString &message, const QString &text, const QString &moveButton,
                     const QString &cancelButton) override
    {
        // Counted before the labels are compared, so even a question with the wrong wording counts
        // as asked.
        ++asked;
        informative = text;
        return message == AppRelocator::kMoveMessage && moveButton == QLatin1String("Move to Applications")
            && cancelButton == QLatin1String("Not Now") && accept;
    }
    // Joins title and text with a bar so that one comparison covers both; an empty string means no
    // failure was shown.
    void showFailure(const QString &message, const QString &text) override { failure = message + QLatin1Char('|') + text; }
    void relaunch(const QString &p, const QStringList &a) override
    {
        program = p;
        arguments = a;
    }
    void terminate() override { terminated = true; }
};

// Creates missing parent folders and replaces an existing file. False means that the file couldn't
// be opened or took fewer bytes than given.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing file and an empty one both give empty bytes, so callers compare with content that
// isn't empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

class TestAppRelocator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void friendlyLocation_data();
    void friendlyLocation();
    void informativeText();
    void noOffer_data();
    void noOffer();
    void notNowChangesNothing();
    void acceptedMoveReplacesOlderCopyAndRelaunches();
    void failedCopyKeepsOlderCopy();
    void neverCopiesOntoItself();
    void relaunchScriptWaitsThenStartsTheCopy();
};

void TestAppRelocator::friendlyLocation_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("phrase");
    // This path also contains Downloads, so the row fixes the order of the checks: translocation
    // is tested before the Downloads folder.
    QTest::newRow("translocated wins") << "/private/var/AppTranslocation/X/Downloads/Hourloom.AppImage" << "a temporary location";
    QTest::newRow("disk image") << "/Volumes/Hourloom/Hourloom.AppImage" << "a disk image";
    QTest::newRow("downloads") << "/home/ada/Downloads/Hourloom.AppImage" << "your Downloads folder";
    // The name merely begins with Applications; a comparison by prefix has to end at a folder
    // boundary.
    QTest::newRow("look-alike folder") << "/Applications Old/Hourloom.AppImage" << "outside your Applications folder";
    QTest::newRow("anywhere else") << "/opt/Hourloom.AppImage" << "outside your Applications folder";
}

void TestAppRelocator::friendlyLocation()
{
    QFETCH(QString, path);
    QFETCH(QString, phrase);
    QCOMPARE(AppRelocator::friendlyLocation(path), phrase);
}

void TestAppRelocator::informativeText()
{
    QCOMPARE(AppRelocator::moveInformativeText(QStringLiteral("/home/ada/Downloads/H.AppImage")),
             QStringLiteral("Hourloom is running from your Downloads folder. It needs to be in your Applications folder "
                            "for background tracking to work. Move it there and reopen now?"));
}

void TestAppRelocator::noOffer_data()
{
    QTest::addColumn<QString>("image"); // relative to the home; empty: not an AppImage
    QTest::addColumn<bool>("linkIntoApplications");
    QTest::newRow("not an AppImage") << "" << false;
    QTest::newRow("already in ~/Applications") << "Applications/Hourloom.AppImage" << false;
    QTest::newRow("deeper in ~/Applications") << "Applications/tools/Hourloom.AppImage" << false;
    // The link itself lies in bin, so only resolving it shows that the program already runs from
    // the right place.
    QTest::newRow("link to a copy in ~/Applications") << "bin/Hourloom.AppImage" << true;
}

// Without an offer the function returns false, which lets the launch go on, and the user must not
// have been asked at all.
void TestAppRelocator::noOffer()
{
    QFETCH(QString, image);
    QFETCH(bool, linkIntoApplications);
    TestEnvironment env;
    FakeHost host;
    host.home = env.root();
    if (!image.isEmpty()) {
        host.image = env.root() + QLatin1Char('/') + image;
        if (linkIntoApplications) {
            // The real file sits at the destination path and host.image is only a link to it.
            const QString real = AppRelocator::destinationPath(env.root());
            QVERIFY(writeFile(real, "real"));
            QDir().mkpath(QFileInfo(host.image).absolutePath());
            QVERIFY(QFile::link(real, host.image));
        } else {
            QVERIFY(writeFile(host.image, "image"));
        }
    }
    QVERIFY(!AppRelocator::offerToMoveToApplicationsIfNeeded(host));
    QCOMPARE(host.asked, 0);
}

void TestAppRelocator::notNowChangesNothing()
{
    TestEnvironment env;
    FakeHost host;
    host.home = env.root();
    host.image = env.root() + QStringLiteral("/Downloads/Hourloom.AppImage");
    host.accept = false;
    QVERIFY(writeFile(host.image, "image"));
    // Declining isn't remembered: the second launch asks again, which makes two questions in all.
    for (int launch = 0; launch < 2; ++launch)
        QVERIFY(!AppRelocator::offerToMoveToApplicationsIfNeeded(host));
    QCOMPARE(host.asked, 2);
    QVERIFY(host.informative.contains(QStringLiteral("your Downloads folder")));
    QVERIFY(!QFileInfo::exists(AppRelocator::destinationPath(env.root())));
    QVERIFY(!host.terminated);
}

// The older copy is replaced, the new one is made executable, and only then does the program hand
// over to it and end.
void TestAppRelocator::acceptedMoveReplacesOlderCopyAndRelaunches()
{
    TestEnvironment env;
    FakeHost host;
    host.home = env.root();
    // Quotes and a command substitution in the source name must do no harm; the destination is
    // derived from the home alone.
    host.image = env.root() + QStringLiteral("/Downloads/Hourloom \"new\" $(x).AppImage");
    const QString destination = AppRelocator::destinationPath(env.root());
    // 3 << 20 is 3145728 bytes, so a copy cut short or a leftover of the ten-byte older file can't
    // pass the comparison.
    QVERIFY(writeFile(host.image, QByteArray(3 << 20, 'n')));
    QVERIFY(writeFile(destination, "older copy"));

    QVERIFY(AppRelocator::offerToMoveToApplicationsIfNeeded(host));
    QCOMPARE(readFile(destination), QByteArray(3 << 20, 'n'));
    // writeFile sets no execute permission, so it must come from the move itself.
    QVERIFY(QFileInfo(destination).isExecutable());
    // Despite its name the move is a copy: the file the program is running from stays in place.
    QVERIFY(QFileInfo::exists(host.image));
    // Hidden files are counted too, so a temporary file left beside the copy would make this two.
    QCOMPARE(QDir(QFileInfo(destination).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QCOMPARE(host.program, QStringLiteral("/bin/sh"));
    QCOMPARE(host.arguments.size(), 5);
    QCOMPARE(host.arguments.at(0), QStringLiteral("-c"));
    // The path travels as an argument and not inside the script text, so the shell never parses
    // its characters. With sh -c the argument after the script becomes $0, the process id at index
    // 3 becomes $1 and the destination at index 4 becomes $2.
    QVERIFY(!host.arguments.at(1).contains(destination));
    QCOMPARE(host.arguments.at(3), QString::number(QCoreApplication::applicationPid()));
    QCOMPARE(host.arguments.at(4), destination);
    QVERIFY(host.terminated);
    QVERIFY(host.failure.isEmpty());
}

// When the source can't be read, the user is told to move it by hand, the older copy keeps its
// content, and the program neither relaunches nor ends.
void TestAppRelocator::failedCopyKeepsOlderCopy()
{
    TestEnvironment env;
    FakeHost host;
    host.home = env.root();
    const QString destination = AppRelocator::destinationPath(env.root());
    QVERIFY(writeFile(destination, "older copy"));
    // Gone between the offer and the copy.
    QVERIFY(!AppRelocator::moveToApplications(env.root() + QStringLiteral("/missing.AppImage"), host));
    QCOMPARE(host.failure, QStringLiteral("Couldn't move automatically|Please drag Hourloom into your Applications folder "
                                          "yourself, then open it from there."));
    QCOMPARE(readFile(destination), QByteArray("older copy"));
    QVERIFY(host.program.isEmpty());
    QVERIFY(!host.terminated);
}

// The path names the destination by a detour through "..", so comparing the plain strings would
// miss that both are one file. Replacing a file with itself could lose the only copy.
void TestAppRelocator::neverCopiesOntoItself()
{
    TestEnvironment env;
    FakeHost host;
    host.home = env.root();
    const QString destination = AppRelocator::destinationPath(env.root());
    QVERIFY(writeFile(destination, "the copy"));
    QVERIFY(!AppRelocator::moveToApplications(env.root() + QStringLiteral("/Applications/../Applications/Hourloom.AppImage"), host));
    QCOMPARE(readFile(destination), QByteArray("the copy"));
    QVERIFY(!host.terminated);
}

// The real shell with the real script: it waits for the process to end, then
// starts the copy, whatever characters the copy's path holds.
void TestAppRelocator::relaunchScriptWaitsThenStartsTheCopy()
{
    TestEnvironment env;
    const QString marker = env.root() + QStringLiteral("/started");
    const QString copy = env.root() + QStringLiteral("/it's a \"copy\" $(touch pwned) ;.AppImage");
    QVERIFY(writeFile(copy, QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8()));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess waiting;
    // A sleeping process plays the old program that has to end first.
    waiting.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.6")});
    QVERIFY(waiting.waitForStarted());
    QProcess shell;
    // If the shell expanded the substitution in the copy's name, the file it creates would land in
    // this folder, where the last check looks.
    shell.setWorkingDirectory(env.root());
    shell.start(QStringLiteral("/bin/sh"), AppRelocator::relaunchArguments(waiting.processId(), copy));
    // Half of the 0.6 seconds: the old process is still running, so the marker must not exist yet.
    QTest::qWait(300);
    QVERIFY(!QFileInfo::exists(marker));
    // Comes before the wait for the shell because an ended child keeps its process id until its
    // parent collects it, and until then it could still look alive to the script.
    QVERIFY(waiting.waitForFinished(3000));
    QVERIFY(shell.waitForFinished(3000));
    QVERIFY(QFileInfo::exists(marker));
    QVERIFY(!QFileInfo::exists(env.root() + QStringLiteral("/pwned")));
}

// No GUI application is needed, since FakeHost takes the place of the dialogs.
QTEST_GUILESS_MAIN(TestAppRelocator)
#include "tst_app_relocator.moc"
