/*
 * Checks which spans of a session log belong to a project, in what order they come and how many
 * seconds they add up to. Each data row holds a log as JSON text, which decode() turns into a
 * SessionsFile for SessionSpans::build(). appsOf() then reduces the spans to app names, so one
 * list comparison covers both selection and order. The project line rows use no log and fill a
 * Span by hand.
 */
#include "models/SessionSpans.h"

#include <QTest>

using namespace Qt::StringLiterals;
using SessionSpans::Span;

namespace {
// A log that cannot be decoded becomes an empty SessionsFile, so a typo in a row's JSON shows up
// as an empty app list.
SessionsFile decode(const QByteArray &json)
{
    return SessionsFile::decode(json).value_or(SessionsFile{});
}

QStringList appsOf(const QList<Span> &spans)
{
    QStringList apps;
    for (const Span &span : spans)
        apps << span.app.value_or(u"-"_s);
    return apps;
}
} // namespace

class TestSessionSpans : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spans_data();
    void spans();
    void unreadableLogHasNoSpans();
    void projectLine_data();
    void projectLine();
};

void TestSessionSpans::spans_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("apps");
    QTest::addColumn<qint64>("total");
    // B's own 999 and the plain row A are left out, as is T from the second major row: 300 + 200 +
    // 100 = 600. S3 has no start and leads, then S2 starts 1000 seconds before S1.
    QTest::newRow("first bundle row's segments only") << QByteArray(R"({"sessions": [
        {"project": "Reel", "app": "A", "duration": 100, "started": 1709990000},
        {"project": "Reel", "app": "B", "duration": 999, "major": true, "segments": [
            {"app": "S1", "duration": 300, "started": 1710000000},
            {"app": "S2", "duration": 200, "started": 1709999000},
            {"app": "S3", "duration": 100}]},
        {"project": "Reel", "app": "C", "duration": 50, "major": true, "segments": [{"app": "T", "duration": 7}]},
        {"project": "Other", "app": "D", "duration": 1}]})")
        << QStringList{u"S3"_s, u"S2"_s, u"S1"_s} << qint64(600);
    // An empty segments list does not take over, so both rows count: 100 + 200 = 300.
    QTest::newRow("bundle row with no segments is a row") << QByteArray(R"({"sessions": [
        {"project": "Reel", "app": "A", "duration": 100, "started": 1710000100},
        {"project": "Reel", "app": "B", "duration": 200, "major": true, "segments": [], "started": 1710000000}]})")
        << QStringList{u"B"_s, u"A"_s} << qint64(300);
    // B's text time is the same instant as A's 1710000000, so the two tie and keep file order. D's
    // unreadable start counts as none, like C's.
    QTest::newRow("unstarted first, ties in file order") << QByteArray(R"({"sessions": [
        {"project": "Reel", "app": "A", "started": 1710000000},
        {"project": "Reel", "app": "B", "started": "2024-03-09T16:00:00Z"},
        {"project": "Reel", "app": "C"},
        {"project": "Reel", "app": "D", "started": "not a time"},
        {"project": "Reel", "app": "E", "started": 1709000000}]})")
        << QStringList{u"C"_s, u"D"_s, u"E"_s, u"A"_s, u"B"_s} << qint64(0);
    // A trailing space or a lower case letter makes another project, leaving only C's 5 seconds.
    QTest::newRow("names match exactly") << QByteArray(R"({"sessions": [
        {"project": "Reel ", "app": "A", "duration": 5}, {"project": "reel", "app": "B", "duration": 5},
        {"project": "Reel", "app": "C", "duration": 5}]})")
        << QStringList{u"C"_s} << qint64(5);
}

void TestSessionSpans::spans()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, apps);
    QFETCH(qint64, total);
    const QList<Span> spans = SessionSpans::build(decode(log), u"Reel"_s);
    QCOMPARE(appsOf(spans), apps);
    QCOMPARE(SessionSpans::totalSeconds(spans), total);
}

void TestSessionSpans::unreadableLogHasNoSpans()
{
    // One duration that is not a whole number spoils the whole log.
    QVERIFY(!SessionsFile::decode(R"({"sessions": [{"project": "Reel", "duration": 12.5}]})"));
    QVERIFY(SessionSpans::build(SessionsFile{}, u"Reel"_s).isEmpty());
}

void TestSessionSpans::projectLine_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("shown");
    QTest::newRow("another project") << "Blender" << "Promo" << true;
    QTest::newRow("the session itself") << "Blender" << "Reel" << false;
    QTest::newRow("empty") << "Blender" << "" << false;
    QTest::newRow("Lightroom") << "Lightroom Classic" << "Promo" << false;
    QTest::newRow("Imagen") << "Imagen AI" << "Promo" << false;
    QTest::newRow("unknown app") << QString() << "Promo" << true;
}

void TestSessionSpans::projectLine()
{
    QFETCH(QString, app);
    QFETCH(QString, project);
    QFETCH(bool, shown);
    Span span;
    // A null app stands for a span whose app was never set.
    if (!app.isNull())
        span.app = app;
    span.project = project;
    QCOMPARE(SessionSpans::showsProjectLine(span, u"Reel"_s), shown);
    QCOMPARE(SessionSpans::displayName(span), app.isNull() ? u"Unknown app"_s : app);
}

QTEST_MAIN(TestSessionSpans)
#include "tst_session_spans.moc"
