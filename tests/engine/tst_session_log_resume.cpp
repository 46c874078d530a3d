/*
 * Drives a random log through many edits and compares reading the changed part with reading
 * everything. LogModel holds the log as pieces of text and gives out its bytes after an edit. The
 * first test calls decodeFrom() directly, carrying a log and its Resume from round to round; the
 * others write the bytes to sessions.json and go through SessionLog::load(), which keeps its last
 * decode between calls. That decode can outlive a test, so they call forgetReuse() to drop it.
 */
#include "engine/LogReader.h"
#include "engine/SessionLog.h"
#include "engine/SessionLogDecoder.h"
#include "platform/AtomicFile.h"
#include "data/AppDataPaths.h"
#include "support/TestEnvironment.h"

#include <QTest>
#include <random>

using namespace Qt::StringLiterals;

// After the tracker rewrites the log, only the rows past the bytes the old and new
// log share are read again. Whatever the change, the log must come out exactly as a
// reading of the whole file would make it.
class TestSessionLogResume : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test row, failed or not, so a small block size can't leak into the next
    // one.
    void cleanup() { SessionLog::setBlockBytesForTesting(LogReader::kBlockBytes); }

    void randomEditsReadAsAWholeReading();
    void loadFollowsEveryRewrite_data();
    void loadFollowsEveryRewrite();
    void keptDecodeIsNeverChangedUnderItsHolder();
};

namespace {

// The log as members around a list of rows, each a JSON text, so edits stay valid.
class LogModel
{
public:
    explicit LogModel(quint32 seed) : m_random(seed)
    {
        m_before = {uR"("completed_projects": ["Old one", "caf\u00e9"])"_s};
        m_after = {uR"("other": {"a": [[], {}]})"_s};
        for (int i = 0; i < 40; ++i)
            m_rows.append(row());
    }

    // Gives 0 to n - 1. n must not be 0, which is why the edits first check that there are rows.
    int below(int n) { return int(m_random() % quint32(n)); }

    QString row()
    {
        static const QStringList names{u"Acme Promo"_s, uR"(Caf\u00e9 \ud83c\udfac)"_s, u"Bundle"_s, u""_s,
                                       u"Part \\\"A\\\""_s, u"Tab\\there"_s, u"Globex Teaser"_s};
        static const QStringList apps{u"Photoshop"_s, u"Premiere Pro"_s, u"R\u00e9solve \u2702"_s, u"Manual"_s};
        // These four members are in every row, and edit() relies on that when it searches for
        // project and duration.
        QStringList members{u"\"date\": \"2024-03-%1\""_s.arg(1 + below(28), 2, 10, QChar(u'0')),
                            u"\"project\": \"%1\""_s.arg(names[below(names.size())]),
                            u"\"app\": \"%1\""_s.arg(apps[below(apps.size())]),
                            u"\"duration\": %1"_s.arg(below(5000))};
        if (below(3) == 0)
            members.append(u"\"billed\": %1"_s.arg(below(2) ? u"true"_s : u"null"_s));
        static const QStringList starts{u"1709280000.25"_s, u"\"2024-03-04T09:00:00Z\""_s, u"\"t%1\""_s, u"true"_s,
                                        u"null"_s, u"{}"_s, u"%1"_s};
        // Some forms have no %1, where arg() would warn; replace() just leaves them as they are.
        const auto started = [&] {
            return QString(starts[below(int(starts.size()))]).replace(u"%1"_s, QString::number(below(100000)));
        };
        if (below(3) == 0)
            members.append(u"\"started\": "_s + started());
        if (below(5) == 0)
            members.append(u"\"manual\": "_s + (QStringList{u"true"_s, u"false"_s, u"null"_s})[below(3)]);
        if (below(6) == 0) {
            QStringList segments;
            // Counts down to and including 0, so there are one to three segments.
            for (int n = below(3); n >= 0; --n)
                segments.append(below(3) == 0 ? u"{\"started\": %1}"_s.arg(started())
                                              : u"{\"app\": \"Blender\", \"project\": \"New %1\", \"duration\": 60, \"started\": %2}"_s
                                                    .arg(below(1000)).arg(started()));
            members.append(u"\"major\": %1, \"segments\": [%2]"_s.arg(below(4) ? u"true"_s : u"false"_s, segments.join(u", "_s)));
        } else if (below(10) == 0) {
            // Reached when the block above was skipped, so no row gets segments or major twice.
            members.append(below(2) ? u"\"segments\": null"_s : u"\"major\": true"_s);
        }
        if (below(8) == 0)
            members.append(u"\"extra\": {\"n\": [1, 2.5, null]}"_s);
        // Varies the key order between rows. The standard doesn't fix how std::shuffle draws its
        // numbers, so another library may build other rows from the same seed.
        std::shuffle(members.begin(), members.end(), m_random);
        return u'{' + members.join(u", "_s) + u'}';
    }

    void edit()
    {
        if (m_rows.size() > 120) // a long log only makes the test slower
            m_rows.remove(0, 60);
        // Draws 0 to 10: appending takes three of the eleven values, and 10 goes to the default.
        switch (below(11)) {
        case 0: case 1: case 2: m_rows.append(row()); break;                 // the tracker appends
        case 3: if (!m_rows.isEmpty()) m_rows.last() = row(); break;         // or updates the last row
        case 4: if (!m_rows.isEmpty()) m_rows[below(int(m_rows.size()))] = row(); break; // an edit in the middle
        case 5: if (!m_rows.isEmpty()) m_rows.removeAt(below(int(m_rows.size()))); break;
        case 6: m_rows.insert(below(int(m_rows.size()) + 1), row()); break;
        case 7: // a member before the list changes
            // An earlier swap may have put either member in front. Its key is kept and just the
            // value changes, else the log could hold the same key twice.
            m_before.first() = (m_before.first().startsWith(u"\"other"_s) ? uR"("other": %1)"_s
                                                                          : uR"("completed_projects": ["%1"])"_s)
                                   .arg(below(100));
            break;
        case 8: if (!m_rows.isEmpty()) {                                     // a duration in the middle
            QString &r = m_rows[below(int(m_rows.size()))];
            // 12 is the length of the searched text, so at points to the first digit. A digit from
            // 1 to 9 goes in front, turning 60 into 760, say; a 0 there would make the JSON
            // invalid.
            const qsizetype at = r.indexOf(u"\"duration\": "_s) + 12;
            r.insert(at, QString::number(1 + below(9)));
            break;
        }
        // Reached when there are no rows, as the break stands inside the if; the edit then ends as
        // a swap.
        Q_FALLTHROUGH();
        case 9: if (!m_rows.isEmpty()) {                                     // every row of a session renamed
            const QString row = m_rows[below(int(m_rows.size()))];
            // Finds the first project in the row text, which may be a segment's after the shuffle.
            // name runs from the key to the closing quote, so replacing it can't hit a longer name
            // that begins the same way.
            const qsizetype at = row.indexOf(u"\"project\": \""_s);
            const QString name = row.mid(at, row.indexOf(u'"', at + 12) + 1 - at);
            if (name.contains(u'\\'))
                break; // escapes would need more care than a test's replace
            // Either merges the name with Acme Promo or lengthens it: chopped(1) takes off the
            // closing quote, and the added text brings a new one.
            const QString to = below(3) == 0 ? u"\"project\": \"Acme Promo\""_s
                                             : name.chopped(1) + u" \u2192 %1\""_s.arg(below(4));
            for (QString &r : m_rows)
                r.replace(name, to);
            break;
        }
        Q_FALLTHROUGH();
        // The rows keep their text, but the list moves when the members before it differ in
        // length.
        default: std::swap(m_before, m_after); break;                       // members reordered
        }
    }

    QByteArray bytes()
    {
        QStringList members = m_before;
        members.append(u"\"sessions\": [\n    "_s + m_rows.join(u",\n    "_s) + u"\n  ]"_s);
        members.append(m_after);
        return (u"{\n  "_s + members.join(u",\n  "_s) + u"\n}\n"_s).toUtf8();
    }

    // Now and then a tracker write that went wrong.
    QByteArray damaged(QByteArray bytes)
    {
        const auto at = qsizetype(below(int(bytes.size())));
        switch (below(3)) {
        case 0: bytes.remove(at, 1 + below(3)); break;
        case 1: bytes.insert(at, "\",}]:1"[below(6)]); break;
        default: bytes.truncate(at); break;
        }
        return bytes;
    }

private:
    std::mt19937 m_random;
    QStringList m_before;
    QStringList m_after;
    QStringList m_rows;
};

qsizetype sharedPrefix(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    return std::mismatch(a.begin(), a.begin() + n, b.begin()).first - a.begin();
}

// The trailing bytes both share, not reaching into the shared prefix.
qsizetype sharedSuffix(const QByteArray &a, const QByteArray &b, qsizetype prefix)
{
    // Taking the prefix off the limit keeps the two parts from overlapping. For aab and aaab the
    // prefix is 2, leaving at most 1 byte, the b; without the limit all 3 bytes of aab would match
    // from the back.
    const qsizetype n = qMin(a.size(), b.size()) - prefix;
    return std::mismatch(a.rbegin(), a.rbegin() + n, b.rbegin()).first - a.rbegin();
}

std::vector<qsizetype> rowEnds(const SessionLogDecoder::Resume &resume)
{
    std::vector<qsizetype> ends;
    for (const auto &row : resume.rows)
        ends.push_back(row.offset);
    return ends;
}

} // namespace

void TestSessionLogResume::randomEditsReadAsAWholeReading()
{
    LogModel model(4242);
    QByteArray before = model.bytes();
    SessionLogDecoder::Resume resume;
    std::shared_ptr<SessionLog> log = SessionLogDecoder::decode(before, &resume);
    QVERIFY(log);
    int resumed = 0;
    for (int round = 0; round < 4000; ++round) {
        model.edit();
        const QByteArray after = model.below(12) == 0 ? model.damaged(model.bytes()) : model.bytes();

        SessionLogDecoder::Resume fresh;
        const std::shared_ptr<SessionLog> whole = SessionLogDecoder::decode(after, &fresh);
        // Mostly with the rows after an edit put back; now and then read to the end.
        const qsizetype prefix = sharedPrefix(before, after);
        const qsizetype suffix = model.below(4) == 0 ? 0 : sharedSuffix(before, after, prefix);
        // On success log and resume have been brought up to date in place. Otherwise neither is
        // used again: the else branch replaces both from the whole reading. That can leave log
        // null after a damaged round, and the next round then takes the whole reading too.
        if (log && !resume.rows.empty() && SessionLogDecoder::decodeFrom(log, resume, after, prefix, suffix)) {
            ++resumed;
            QVERIFY2(whole, after.constData()); // never an answer where the whole reading has none
            QVERIFY2(*log == *whole, after.constData());
            QVERIFY2(log->allRows() == SessionsFile::decode(after)->sessions, after.constData());
            QCOMPARE(rowEnds(resume), rowEnds(fresh));
            QCOMPARE(resume.keysBeforeList, fresh.keysBeforeList);
            QCOMPARE(resume.size, fresh.size);
            for (size_t i = 0; i < resume.rows.size(); ++i) { // where a later rewrite takes up reading
                const auto &got = resume.rows[i].extent;
                const auto &want = fresh.rows[i].extent;
                QVERIFY(got.rows == want.rows && got.units == want.units && got.names == want.names
                        && got.apps == want.apps && got.dates == want.dates);
            }
        } else {
            log = whole;
            resume = fresh;
        }
        // log and resume describe the bytes held in before, so it has to move on with them in
        // every round.
        before = after;
    }
    QVERIFY2(resumed > 2000, qPrintable(QString::number(resumed))); // most edits keep most rows
}

// The bytes are compared in blocks: larger than the log, a few rows, less than a row.
void TestSessionLogResume::loadFollowsEveryRewrite_data()
{
    QTest::addColumn<qsizetype>("block");
    QTest::newRow("whole log") << LogReader::kBlockBytes;
    QTest::newRow("a few rows") << qsizetype(700);
    QTest::newRow("less than a row") << qsizetype(53);
}

void TestSessionLogResume::loadFollowsEveryRewrite()
{
    QFETCH(qsizetype, block);
    TestEnvironment env;
    SessionLog::setBlockBytesForTesting(block);
    LogModel model(77);
    const QString path = AppDataPaths::filePath(u"sessions.json"_s);
    // The directory has to exist before the first write.
    AppDataPaths::ensureSupportDir();
    for (int round = 0; round < 300; ++round) {
        model.edit();
        const QByteArray bytes = model.below(10) == 0 ? model.damaged(model.bytes()) : model.bytes();
        QVERIFY(AtomicFile::write(path, bytes));
        // load() may build on the decode kept from the round before, while fromBytes() gets
        // nothing but the bytes.
        QVERIFY2(*SessionLog::load() == *SessionLog::fromBytes(bytes), bytes.constData());
        if (model.below(10) == 0) { // the same bytes again: the decode is reused
            // Holding first keeps its address from being reused, so equal pointers mean the same
            // object.
            const auto first = SessionLog::load();
            QCOMPARE(SessionLog::load().get(), first.get());
        }
    }
    QFile::remove(path);
    // A missing file gives an empty log, not the last decode.
    QVERIFY(SessionLog::load()->rows.empty());
    SessionLog::forgetReuse();
}

void TestSessionLogResume::keptDecodeIsNeverChangedUnderItsHolder()
{
    TestEnvironment env;
    SessionLog::forgetReuse();
    LogModel model(5);
    const QString path = AppDataPaths::filePath(u"sessions.json"_s);
    AppDataPaths::ensureSupportDir();
    QVERIFY(AtomicFile::write(path, model.bytes()));
    const auto held = SessionLog::load();
    // Copied by value, since a second pointer to the shared object would change along with it and
    // hide the damage.
    const SessionLog copy = *held;
    model.edit();
    model.edit();
    QVERIFY(AtomicFile::write(path, model.bytes()));
    const auto next = SessionLog::load();
    QVERIFY(*held == copy);
    QVERIFY(*next == *SessionLog::fromBytes(model.bytes()));
    SessionLog::forgetReuse();
}

QTEST_GUILESS_MAIN(TestSessionLogResume)
#include "tst_session_log_resume.moc"
