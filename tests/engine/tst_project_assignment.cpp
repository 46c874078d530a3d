/*
 * Checks how sessions are sorted into projects by the words in their names, and how stored
 * corrections override that. proj() and session() build the inputs, resolve() returns the sessions
 * grouped by project id plus an unassigned list (the inbox), and placeOf() reads one session's
 * place back out. A slower, plain statement of the rule in placeByFullScan() is run over the same
 * inputs and has to agree with resolve(). The last tests go through the file behind
 * SessionAssignmentStore, so they set up a TestEnvironment first.
 */
#include "engine/ProjectAssignment.h"
#include "data/SessionAssignmentStore.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ProjectAssignment;

namespace {
// A null client leaves clientName unset, while an empty one is stored as an empty text. Neither
// adds words, but the matcher has to cope with both forms.
ProjectInput proj(const QString &id, const QString &name, const QString &client = QString())
{
    ProjectInput p;
    p.id = id;
    p.name = name;
    if (!client.isNull())
        p.clientName = client;
    return p;
}

// The date becomes the first moment of that day in local time, the same form the start date rule
// compares with. Without a date the field stays unset.
SessionInput session(const QString &name, std::optional<QDate> latest = std::nullopt)
{
    SessionInput s;
    s.name = name;
    if (latest)
        s.date = latest->startOfDay();
    return s;
}

// The id the session went to, or "" for the inbox.
QString placeOf(const Resolved &resolved, const QString &name)
{
    // The unassigned list is not searched, so a session lost from the result would also read as
    // the inbox; automaticMatching() therefore counts that list as well. The first match wins, so
    // names must differ within one test.
    for (auto it = resolved.byProject.begin(); it != resolved.byProject.end(); ++it)
        for (const SessionInput &s : it.value())
            if (s.name == name)
                return it.key();
    return QString();
}

QSet<QString> set(const QStringList &words)
{
    return QSet<QString>(words.begin(), words.end());
}

// The rule stated plainly: every project is scored against the session in turn.
QString placeByFullScan(const QList<ProjectInput> &projects, const SessionInput &session)
{
    QHash<QString, QSet<QString>> keywords; // a later duplicate id's words win
    for (const ProjectInput &p : projects)
        keywords.insert(p.id, tokens(p.name) + tokens(p.clientName.value_or(QString())));
    const QSet<QString> words = tokens(session.name);
    QString best;
    // Starting at 1 sets the floor: a project needs two shared words to become best. Scores of 1
    // do set the tie flag, but best is still empty then, and the first 2 clears the flag. Scores
    // 1, 1, 2 pick the third project; 3, 2, 3 end in a tie.
    int bestScore = 1;
    bool tie = false;
    for (const ProjectInput &p : projects) {
        // Skipped before scoring, so an invoiced project can neither win nor cause a tie.
        if (p.invoicedAt)
            continue;
        // Days are compared, not times: a start at 14:00 on the 10th admits a session dated the
        // 10th. If either date is missing, nothing is held back.
        if (p.startDate && session.date && *session.date < p.startDate->toLocalTime().date().startOfDay())
            continue;
        // intersect() changes the set it is called on, so it works on a copy and words stays whole
        // for the next project.
        const int score = int(QSet<QString>(words).intersect(keywords.value(p.id)).size());
        if (score > bestScore) {
            best = p.id;
            bestScore = score;
            tie = false;
        } else if (score == bestScore) {
            // Two entries with the same id look up the same words and so tie with each other. With
            // trickyProjects(), "orchid trailer" scores 2 for both dup entries and goes to the
            // inbox.
            tie = true;
        }
    }
    return tie ? QString() : best;
}

// Projects whose words overlap in many ways, for comparing the matcher with the plain rule.
QList<ProjectInput> trickyProjects()
{
    // Order matters, as the dates below are set by position: 11 is late and 12 is paid. An entry
    // added above them shifts both.
    QList<ProjectInput> projects{
        proj(u"a"_s, u"Acme Promo"_s, u"Northwind"_s),
        proj(u"b"_s, u"ACME promo-cut"_s, u"Acme"_s), // a client word repeated in the name
        proj(u"c"_s, u"Promo Cut Final"_s),
        proj(u"d"_s, u"Brand Film: Launch!"_s, u"Northwind"_s),
        proj(u"e"_s, QString(), u"Blue Harbor"_s),
        proj(u"f"_s, u""_s, u""_s),
        proj(u"g"_s, u"Été Café Reel"_s),
        proj(u"h"_s, u"the and for"_s, u"with from"_s),
        proj(u"dup"_s, u"Orchid Teaser"_s),
        proj(u"dup"_s, u"Orchid Trailer"_s, u"Lumen"_s), // replaces the words of the one above
        proj(u"i"_s, u"Lumen Trailer Music"_s),
        proj(u"late"_s, u"Spring Campaign Edit"_s),
        proj(u"paid"_s, u"Spring Campaign Colour"_s),
    };
    projects[11].startDate = QDateTime(QDate(2025, 3, 9), QTime(12, 0)); // around the spring-forward night
    // "Spring Campaign Colour" scores 3 for paid, yet has to land in late with 2 because paid is
    // skipped, or in the inbox when the session is dated before late starts.
    projects[12].invoicedAt = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    return projects;
}
}

Q_DECLARE_METATYPE(QList<ProjectAssignment::ProjectInput>)

class TestProjectAssignment : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the slot ending in _data first, then the slot without the suffix once for each
    // row, so the two names have to stay in step.
    void matchKey_data();
    void matchKey();
    void tokens_data();
    void tokens();
    void automaticMatching_data();
    void automaticMatching();
    void corrections_data();
    void corrections();
    void keylessNamesEachHaveTheirOwnCorrection();
    void startDateHoldsBackEarlierSessions();
    void matchesThePlainRule_data();
    void matchesThePlainRule();
    void resultKeepsInputOrder();
    void storeReadsOnlyObjectsOfTexts_data();
    void storeReadsOnlyObjectsOfTexts();
    void storeNeverWritesOverUnusableFile();
};

void TestProjectAssignment::matchKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // Dots go too. projectMatchKey(), used for the project metrics, keeps them, so the two keys
    // are not interchangeable.
    QTest::newRow("punctuation dropped") << u"Acme Promo-Cut_v2.prproj"_s << u"acmepromocutv2prproj"_s;
    QTest::newRow("composed accents") << u"Café Déjà-Vu"_s << u"cafédéjàvu"_s;
    QTest::newRow("decomposed accents") << u"cafe\u0301 de\u0301ja\u0300 vu"_s << u"cafédéjàvu"_s;
    QTest::newRow("other scripts and symbols") << u"Проект №5 ★ 映画"_s << u"проект5映画"_s;
    QTest::newRow("beyond the basic plane") << u"Take \U0001D7D8 \U0001F3AC"_s << u"take\U0001D7D8"_s;
    // An empty key would be shared by all such names, so the unchanged name serves as the key,
    // spaces included.
    QTest::newRow("nothing left: the name itself") << u" -- "_s << u" -- "_s;
    QTest::newRow("an emoji alone") << u"\U0001F3AC"_s << u"\U0001F3AC"_s;
}

void TestProjectAssignment::matchKey()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    // Qualified because the plain name would find this slot instead of the function under test.
    // The tokens() test needs the same.
    QCOMPARE(ProjectAssignment::matchKey(name), key);
}

void TestProjectAssignment::tokens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // "the" has three letters and goes as a stop word; "2" goes because a word needs at least
    // three characters.
    QTest::newRow("stop words and short words") << u"The Art of War 2"_s << QStringList{u"art"_s, u"war"_s};
    QTest::newRow("underscores cut") << u"acme_promo_final"_s << QStringList{u"acme"_s, u"promo"_s, u"final"_s};
    QTest::newRow("all stop words") << u"the AND For with FROM"_s << QStringList{};
    QTest::newRow("characters, not bytes") << u"été"_s << QStringList{u"été"_s};
    QTest::newRow("decomposed counts the same") << u"E\u0301te\u0301"_s << QStringList{u"été"_s};
    // q with an acute accent has no composed form: two code points, one character.
    QTest::newRow("length in characters") << u"q\u0301q q\u0301q\u0301q\u0301"_s << QStringList{u"q\u0301q\u0301q\u0301"_s};
    QTest::newRow("digits are word characters") << u"Spot 2024-v2"_s << QStringList{u"spot"_s, u"2024"_s};
    QTest::newRow("emoji separates") << u"cut🎬cut"_s << QStringList{u"cut"_s};
}

void TestProjectAssignment::tokens()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(ProjectAssignment::tokens(text), set(words));
}

void TestProjectAssignment::automaticMatching_data()
{
    QTest::addColumn<QList<ProjectInput>>("projects");
    QTest::addColumn<QString>("sessionName");
    QTest::addColumn<QString>("expected"); // "" for the inbox

    QTest::newRow("client and name words") << QList{proj(u"p"_s, u"Promo"_s, u"Acme"_s)} << u"acme_promo_final"_s << u"p"_s;
    QTest::newRow("tie at two") << QList{proj(u"a"_s, u"Spot One"_s, u"Acme"_s), proj(u"b"_s, u"Spot Two"_s, u"Acme"_s)}
                                << u"Acme Spot"_s << QString();
    // Each project shares one word, below the minimum of two, so nothing would match even without
    // the tie.
    QTest::newRow("one word each") << QList{proj(u"a"_s, u"Acme Trailer"_s), proj(u"b"_s, u"Promo Reel"_s)}
                                   << u"acme promo"_s << QString();
    QTest::newRow("best of 2, 2, 3")
        << QList{proj(u"a"_s, u"alpha beta"_s), proj(u"b"_s, u"beta gamma"_s), proj(u"c"_s, u"alpha beta gamma"_s)}
        << u"alpha beta gamma"_s << u"c"_s;
    QTest::newRow("tie at top of 3, 2, 3")
        << QList{proj(u"a"_s, u"alpha beta gamma"_s), proj(u"b"_s, u"beta gamma"_s), proj(u"c"_s, u"gamma alpha beta"_s)}
        << u"alpha beta gamma"_s << QString();
    QTest::newRow("no keywords") << QList{proj(u"a"_s, u"The Ad"_s, u"Co"_s)} << u"the ad co"_s << QString();
    QTest::newRow("client words alone") << QList{proj(u"a"_s, u"Reel"_s, u"Blue Harbor"_s)} << u"blue harbor cut"_s << u"a"_s;
    QTest::newRow("decomposed name matches composed project")
        << QList{proj(u"a"_s, u"Été Café"_s)} << u"e\u0301te\u0301 cafe\u0301"_s << u"a"_s;
    QTest::newRow("later duplicate id replaces words")
        << QList{proj(u"a"_s, u"alpha beta"_s), proj(u"a"_s, u"delta omega"_s)} << u"alpha beta"_s << QString();
    ProjectInput invoiced = proj(u"i"_s, u"Promo"_s, u"Acme"_s);
    invoiced.invoicedAt = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("invoiced project skipped") << QList{invoiced} << u"acme promo"_s << QString();
    // Both would score 2, as v2 is too short to count; the invoiced one is out before scoring, so
    // p wins alone.
    QTest::newRow("invoiced project leaves no tie")
        << QList{invoiced, proj(u"p"_s, u"Promo v2"_s, u"Acme"_s)} << u"acme promo"_s << u"p"_s;
}

void TestProjectAssignment::automaticMatching()
{
    QFETCH(QList<ProjectInput>, projects);
    QFETCH(QString, sessionName);
    QFETCH(QString, expected);
    const Resolved r = resolve(projects, {session(sessionName)}, {});
    QCOMPARE(placeOf(r, sessionName), expected);
    QCOMPARE(r.unassigned.size(), expected.isEmpty() ? 1 : 0);
}

void TestProjectAssignment::corrections_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // The session shares four words with project "auto", none with "invoiced".
    QTest::newRow("marker keeps it in the inbox") << unassignedMarker << QString();
    QTest::newRow("correction to an invoiced project holds") << u"invoiced"_s << u"invoiced"_s;
    // No project has this id, so the entry is ignored and the words decide.
    QTest::newRow("deleted project falls through") << u"GONE-ID"_s << u"auto"_s;
    QTest::newRow("no correction") << QString() << u"auto"_s;
}

void TestProjectAssignment::corrections()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    ProjectInput invoiced = proj(u"invoiced"_s, u"Other Thing"_s);
    invoiced.invoicedAt = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    const QList<ProjectInput> projects{proj(u"auto"_s, u"Brand Film Launch"_s, u"Northwind"_s), invoiced};
    // Reduces to northwindbrandfilmlaunchprproj, as does the spelling used for the stored key, so
    // the correction is found although case and punctuation differ.
    const QString name = u"Northwind brand-film LAUNCH.prproj"_s;
    Corrections corrections;
    if (!value.isNull())
        corrections.insert(ProjectAssignment::matchKey(u"northwind Brand Film launch prproj"_s), value); // same key, other spelling
    QCOMPARE(placeOf(resolve(projects, {session(name)}, corrections), name), expected);
}

// Names without letters or numbers are no longer one session; an entry under the
// empty key that older versions wrote still holds for those without one of their own.
void TestProjectAssignment::keylessNamesEachHaveTheirOwnCorrection()
{
    const QList<ProjectInput> projects{proj(u"a"_s, u"Alpha"_s), proj(u"b"_s, u"Beta"_s)};
    // None has a letter or digit, so each name is its own key and a correction for one must not
    // reach the others.
    const QStringList names{u"---"_s, u"\U0001F3AC"_s, u"  "_s};
    QList<SessionInput> sessions;
    for (const QString &n : names)
        sessions.append(session(n));

    Corrections own{{ProjectAssignment::matchKey(u"---"_s), u"a"_s}};
    Resolved r = resolve(projects, sessions, own);
    QCOMPARE(placeOf(r, u"---"_s), u"a"_s);
    QCOMPARE(placeOf(r, u"\U0001F3AC"_s), QString());
    QCOMPARE(placeOf(r, u"  "_s), QString());

    // The name's own entry goes before the one under the empty key: "---" lands in a, the other
    // two in b.
    Corrections legacy{{QString(), u"b"_s}, {ProjectAssignment::matchKey(u"---"_s), u"a"_s}};
    r = resolve(projects, sessions, legacy);
    QCOMPARE(placeOf(r, u"---"_s), u"a"_s);
    QCOMPARE(placeOf(r, u"\U0001F3AC"_s), u"b"_s);
    QCOMPARE(placeOf(r, u"  "_s), u"b"_s);
    QVERIFY(!standsForItself(ProjectAssignment::matchKey(u"Acme"_s))); // a name with letters never falls back
    QCOMPARE(findCorrection(legacy, ProjectAssignment::matchKey(u"Acme"_s)), legacy.cend());
}

void TestProjectAssignment::startDateHoldsBackEarlierSessions()
{
    ProjectInput p = proj(u"p"_s, u"Promo"_s, u"Acme"_s);
    p.startDate = QDateTime(QDate(2025, 3, 10), QTime(14, 0)); // local
    const Resolved r = resolve({p},
                               {session(u"acme promo one"_s, QDate(2025, 3, 10)),
                                session(u"acme promo two"_s, QDate(2025, 3, 9)), session(u"acme promo undated"_s)},
                               {});
    QCOMPARE(placeOf(r, u"acme promo one"_s), u"p"_s);
    QCOMPARE(placeOf(r, u"acme promo two"_s), QString());
    QCOMPARE(placeOf(r, u"acme promo undated"_s), u"p"_s);

    // A start stored in UTC that is still the 9th locally lets the 9th in.
    p.startDate = QDateTime(QDate(2025, 3, 10), QTime(2, 0), Qt::UTC); // 9 March, 22:00 in New York
    // The expected result needs a local zone more than two hours behind UTC; elsewhere this start
    // already falls on the 10th.
    QCOMPARE(placeOf(resolve({p}, {session(u"acme promo two"_s, QDate(2025, 3, 9))}, {}), u"acme promo two"_s), u"p"_s);
}

void TestProjectAssignment::matchesThePlainRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("latest"); // null for an undated session
    const QStringList names{
        u"acme promo"_s,          u"ACME_PROMO_northwind"_s,  u"acme promo cut"_s,      u"Promo-Cut final v2"_s,
        u"promo cut"_s,           u"Northwind launch"_s,      u"northwind brand film"_s, u"blue harbor"_s,
        u"Blue Harbor reel"_s,    u"cafe\u0301 e\u0301te\u0301"_s, u"ÉTÉ CAFÉ"_s,       u"the and for with"_s,
        u""_s,                    u"   "_s,                   u"orchid teaser"_s,       u"orchid trailer"_s,
        u"lumen trailer"_s,       u"Lumen Trailer Music!!"_s, u"acmepromo"_s,           u"acme, promo; acme."_s,
        u"spring campaign edit"_s, u"Spring Campaign Colour"_s,
    };
    // The dates lie before, on and after the day late starts, and the undated row skips that
    // check. "spring campaign edit" thus goes to the inbox for 8 March and to late in the other
    // three.
    for (const QString &name : names) {
        QTest::addRow("%s undated", qPrintable(name)) << name << QDate();
        QTest::addRow("%s 8 March", qPrintable(name)) << name << QDate(2025, 3, 8);
        QTest::addRow("%s 9 March", qPrintable(name)) << name << QDate(2025, 3, 9);
        QTest::addRow("%s 10 March", qPrintable(name)) << name << QDate(2025, 3, 10);
    }
}

void TestProjectAssignment::matchesThePlainRule()
{
    QFETCH(QString, name);
    QFETCH(QDate, latest);
    const QList<ProjectInput> projects = trickyProjects();
    const SessionInput s = session(name, latest.isValid() ? std::optional(latest) : std::nullopt);
    QCOMPARE(placeOf(resolve(projects, {s}, {}), name), placeByFullScan(projects, s));
}

void TestProjectAssignment::resultKeepsInputOrder()
{
    const QList<ProjectInput> projects{proj(u"p"_s, u"Promo"_s, u"Acme"_s)};
    // Neither pair is in alphabetical order, so sorting by name anywhere on the way would show.
    QList<SessionInput> sessions{session(u"z inbox"_s), session(u"acme promo 2"_s), session(u"a inbox"_s),
                                 session(u"acme promo 1"_s)};
    sessions[1].seconds = 90;
    sessions[1].billed = true;
    const Resolved r = resolve(projects, sessions, {});
    QCOMPARE(r.byProject.size(), 1);
    QCOMPARE(r.byProject.value(u"p"_s), (QList{sessions[1], sessions[3]})); // passed through whole
    QCOMPARE(r.unassigned, (QList{sessions[0], sessions[2]}));
}

void TestProjectAssignment::storeReadsOnlyObjectsOfTexts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count");
    QTest::newRow("texts") << QByteArray(R"({"a":"P1","b":"·unassigned·"})") << 2;
    // One value of the wrong type discards the whole map, so the good entry a is gone too, not
    // just b.
    QTest::newRow("one number") << QByteArray(R"({"a":"P1","b":2})") << 0;
    QTest::newRow("null value") << QByteArray(R"({"a":null})") << 0;
    QTest::newRow("array") << QByteArray(R"(["a"])") << 0;
    QTest::newRow("invalid") << QByteArray("{") << 0;
}

void TestProjectAssignment::storeReadsOnlyObjectsOfTexts()
{
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    TestEnvironment env;
    env.writeDataFile(kSessionAssignmentsFileName, json);
    const Corrections c = SessionAssignmentStore::loadAll();
    QCOMPARE(c.size(), count);
    if (count)
        QCOMPARE(c.value(u"b"_s), unassignedMarker);
}

void TestProjectAssignment::storeNeverWritesOverUnusableFile()
{
    TestEnvironment env;
    // Listed zeta first, so alpha coming first in the file shows that entries are written in key
    // order.
    const Corrections map{{u"zeta"_s, u"P1"_s}, {u"alpha"_s, unassignedMarker}};
    QVERIFY(SessionAssignmentStore::saveAll(map));
    const QByteArray written = env.readDataFile(kSessionAssignmentsFileName);
    QVERIFY(written.indexOf("alpha") < written.indexOf("zeta"));
    QVERIFY(written.contains("\xC2\xB7unassigned\xC2\xB7"));
    QCOMPARE(SessionAssignmentStore::loadAll(), map);
    {
        // The braces end the fault before the last save, which has to be refused for the file's
        // content and not for a failing write.
        WriteFault fault;
        QVERIFY(!SessionAssignmentStore::saveAll({}));
    }
    QCOMPARE(env.readDataFile(kSessionAssignmentsFileName), written);

    // Loads as empty because b is not a text. Saving over it would destroy what is there, so
    // saveAll() reports failure and leaves the bytes alone.
    const QByteArray broken(R"({"a":"P1","b":{"nested":true}})");
    env.writeDataFile(kSessionAssignmentsFileName, broken);
    QVERIFY(!SessionAssignmentStore::saveAll({{u"c"_s, u"P2"_s}}));
    QCOMPARE(env.readDataFile(kSessionAssignmentsFileName), broken);
}

// Runs without a GUI application. The .moc include that follows is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestProjectAssignment)
#include "tst_project_assignment.moc"
