/*
 * Checks the name prompt of a bundle session from the bare trimming rule up to a real dialog
 * driven by key presses, then which fund addresses are accepted. The dialog hands its outcome to a
 * callback passed to ask() together with a receiver object. The tests count the calls to that
 * callback, so a missing, repeated or late answer fails as surely as a wrong name.
 */
#include "tray/DevelopmentFund.h"
#include "tray/MajorSessionNamePrompt.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using OptionalText = std::optional<QString>;
// QTest keeps column values by meta-type, so addColumn and QFETCH need the optional declared here.
Q_DECLARE_METATYPE(OptionalText)

class TestMajorSessionNamePrompt : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answer_data();
    void answer();
    void startReturnsTrimmedName();
    void answerNeverReachesADestroyedReceiver();
    void developmentFundAddress_data();
    void developmentFundAddress();
};

void TestMajorSessionNamePrompt::answer_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<OptionalText>("name");
    QTest::newRow("padded") << true << QStringLiteral("  Client day\n") << OptionalText(QStringLiteral("Client day"));
    // Whitespace alone gives the same empty optional as a cancelled prompt, so the caller has one
    // "no session" case to handle.
    QTest::newRow("blank") << true << QStringLiteral(" \n\t") << OptionalText();
    QTest::newRow("cancelled") << false << QStringLiteral("Client day") << OptionalText();
}

void TestMajorSessionNamePrompt::answer()
{
    QFETCH(bool, started);
    QFETCH(QString, typed);
    QFETCH(OptionalText, name);
    QCOMPARE(MajorSessionNamePrompt::answer(started, typed), name);
}

void TestMajorSessionNamePrompt::startReturnsTrimmedName()
{
    QObject receiver;
    int calls = 0;
    OptionalText got;
    // The QPointer turns null when the dialog is deleted, which lets the test wait for that
    // without touching a dangling pointer.
    QPointer<MajorSessionNamePrompt> prompt = MajorSessionNamePrompt::ask(&receiver, [&](const OptionalText &name) {
        ++calls;
        got = name;
    });
    QVERIFY(prompt->isVisible());
    QCOMPARE(prompt->nameField()->placeholderText().left(5), QStringLiteral("e.g. "));
    // The kit's alert: "Start" first and filled as the default, then "Cancel"; the field 240 wide, in focus.
    QCOMPARE(prompt->title(), QStringLiteral("Start a bundle session"));
    QCOMPARE(prompt->buttons().size(), 2);
    QCOMPARE(prompt->buttons().at(0)->text(), QStringLiteral("Start"));
    QCOMPARE(prompt->buttons().at(1)->text(), QStringLiteral("Cancel"));
    QCOMPARE(prompt->defaultButton(), prompt->buttons().at(0));
    QCOMPARE(prompt->escapeButton(), prompt->buttons().at(1));
    QCOMPARE(prompt->nameField()->width(), 240);
    QVERIFY(prompt->buttons().at(0)->x() < prompt->buttons().at(1)->x());
    QCOMPARE(prompt->focusWidget(), prompt->nameField());
    prompt->nameField()->setText(QStringLiteral("  Client day "));
    QTest::keyClick(prompt->nameField(), Qt::Key_Return); // "Start" is the default button
    QCOMPARE(calls, 1);
    QCOMPARE(got, OptionalText(QStringLiteral("Client day")));
    QTRY_VERIFY(prompt.isNull()); // deleted on close

    prompt = MajorSessionNamePrompt::ask(&receiver, [&](const OptionalText &name) { ++calls; got = name; });
    prompt->nameField()->setText(QStringLiteral("Ignored"));
    QTest::keyClick(prompt, Qt::Key_Escape);
    // Escape also runs the callback, once and with an empty optional: cancelling is an answer, not
    // silence.
    QCOMPARE(calls, 2);
    QCOMPARE(got, OptionalText());
}

void TestMajorSessionNamePrompt::answerNeverReachesADestroyedReceiver()
{
    int calls = 0;
    auto *receiver = new QObject;
    QPointer<MajorSessionNamePrompt> prompt =
        MajorSessionNamePrompt::ask(receiver, [&](const OptionalText &) { ++calls; });
    // The receiver goes first while the prompt is still open. The prompt has to outlive it,
    // because the next lines type into it and accept it.
    delete receiver;
    prompt->nameField()->setText(QStringLiteral("Late"));
    prompt->accept();
    QCOMPARE(calls, 0);
}

void TestMajorSessionNamePrompt::developmentFundAddress_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("valid");
    QTest::newRow("https") << QStringLiteral("https://example.org/fund") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("no scheme") << QStringLiteral("example.org/fund") << false;
    // A well-formed address with a scheme is still refused here, so having a scheme is not enough.
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("spaces") << QStringLiteral("https://exa mple.org") << false;
}

void TestMajorSessionNamePrompt::developmentFundAddress()
{
    QFETCH(QString, setting);
    QFETCH(bool, valid);
    // parse() reports a refusal as an empty result, so the test compares emptiness and not the
    // parsed address.
    QCOMPARE(!DevelopmentFund::parse(setting).isEmpty(), valid);
}

QTEST_MAIN(TestMajorSessionNamePrompt)
#include "tst_major_session_name_prompt.moc"
