#include "data/AppDataPaths.h"
#include "data/InvoiceRecord.h"
#include "data/PlannedProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "engine/FileStamp.h"
#include "engine/LogReader.h"
#include "engine/TimeAggregator.h"
#include "platform/AtomicFile.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;
using namespace TimeAggregator;

// A recompute reuses what it can: the last figures when no file changed, the decode
// of the rows the log's bytes still share, each name's match while the projects and
// corrections stay. Whatever changed, the figures must be those of a fresh reading.
class TestTimeEngineReuse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { TimeAggregator::forgetReuse(); }
    void cleanup()
    {
        FileStamp::setRacyNsForTesting(FileStamp::kRacyNs);
        SessionLog::setBlockBytesForTesting(LogReader::kBlockBytes);
    }

    void randomChangesGiveTheFiguresOfAFreshReading_data();
    void randomChangesGiveTheFiguresOfAFreshReading();
    void untouchedLogIsNotRead();
    void writeInPlaceRightAfterAReadIsSeen();
};

namespace {

class FixedLive final : public LiveSession
{
public:
    std::optional<QString> project;
    qint64 elapsed = 0;
    std::optional<QString> liveProject() const override { return project; }
    qint64 liveElapsedSeconds(const QDateTime &) const override { return elapsed; }
    std::optional<QString> shortNLE() const override { return project ? std::optional(u"Blender"_s) : std::nullopt; }
};

QDateTime now() { return QDateTime(QDate(2024, 12, 15), QTime(12, 0)); }

// The data folder as the rounds change it: rows over a growing pool of names, the
// planned projects and the corrections.
class FolderModel
{
public:
    explicit FolderModel(quint32 seed) : m_random(seed)
    {
        m_names = {u"Acme Promo"_s, u"acme promo cut"_s, u"Globex Teaser final"_s, u"---"_s, u"\U0001F3AC"_s,
                   u"Café Lumière"_s, u"globex teaser"_s, u"Northwind Reel v2"_s, u"IMG 4821"_s};
        for (int i = 0; i < 60; ++i)
            m_rows.append(row(m_names[below(int(m_names.size()))]));
        m_projects = {project(u"P1"_s, u"Promo"_s, u"Acme"_s), project(u"P2"_s, u"Teaser"_s, u"Globex"_s)};
    }

    int below(int n) { return int(m_random() % quint32(n)); }

    QString row(const QString &name)
    {
        QString r = u"{\"date\": \"2024-%1-%2\", \"project\": \"%3\", \"app\": \"%4\", \"duration\": %5"_s
                        .arg(10 + below(3))
                        .arg(1 + below(28), 2, 10, QChar(u'0'))
                        .arg(name, below(2) ? u"Blender"_s : u"Photoshop"_s)
                        .arg(below(5000));
        if (below(4) == 0)
            r += below(3) ? u", \"billed\": true"_s : u", \"billed\": false"_s;
        if (below(3) == 0)
            r += (QStringList{u", \"started\": 1734000000.5"_s, u", \"started\": \"2024-12-01T09:00:00Z\""_s,
                              u", \"started\": true"_s, u", \"manual\": true"_s, u", \"manual\": null"_s})[below(5)];
        if (below(8) == 0)
            r += u", \"major\": true, \"segments\": [{\"app\": \"Audition\", \"project\": \"%1\", \"duration\": 30, \"started\": \"t%2\"}]"_s
                     .arg(name)
                     .arg(below(100));
        return r + u'}';
    }

    static PlannedProject project(const QString &id, const QString &name, const QString &client)
    {
        PlannedProject p = PlannedProject::makeNew();
        p.id = id;
        p.name = name;
        p.clientName = client;
        return p;
    }

    QString newName()
    {
        const int serial = m_serial++;
        return u"Session %1 Promo Acme"_s.arg(serial).left(5 + below(20)) + QString::number(serial + 1);
    }

    // One change; the name of what it was.
    QString change()
    {
        switch (below(10)) {
        case 0: m_rows.append(row(m_names[below(int(m_names.size()))])); return u"append"_s;
        case 1: m_names.append(newName()); m_rows.append(row(m_names.last())); return u"new name"_s;
        case 2: m_rows[below(int(m_rows.size()))] = row(m_names[below(int(m_names.size()))]); return u"edit"_s;
        case 3: { // a session renamed: every row of one name
            const QString from = m_names[below(int(m_names.size()))];
            const QString to = below(3) == 0 ? m_names[below(int(m_names.size()))] : newName();
            for (QString &r : m_rows)
                r.replace(u"\"project\": \""_s + from + u'"', u"\"project\": \""_s + to + u'"');
            if (!m_names.contains(to))
                m_names.append(to);
            return u"rename"_s;
        }
        case 4: // the projects change
            if (below(2) == 0 && m_projects.size() < 5)
                m_projects.append(project(u"P%1"_s.arg(m_serial++), u"Promo Reel"_s, below(2) ? u"Northwind"_s : u"Acme"_s));
            else
                m_projects[below(int(m_projects.size()))].name = below(2) ? u"Teaser cut"_s : u"Promo"_s;
            return u"projects"_s;
        case 5: { // the corrections change
            const QString key = ProjectAssignment::matchKey(m_names[below(int(m_names.size()))]);
            if (below(3) == 0)
                m_corrections.remove(key);
            else
                m_corrections.insert(key, below(2) ? ProjectAssignment::unassignedMarker : m_projects.first().id);
            return u"corrections"_s;
        }
        case 6: return u"same bytes, new file"_s;
        case 7: return u"nothing"_s;
        default: m_rows.append(row(m_names[below(int(m_names.size()))])); return u"append"_s;
        }
    }

    QByteArray log() const { return (u"{\"sessions\": [\n"_s + m_rows.join(u",\n"_s) + u"\n]}\n"_s).toUtf8(); }
    const QList<PlannedProject> &projects() const { return m_projects; }
    const ProjectAssignment::Corrections &corrections() const { return m_corrections; }

private:
    std::mt19937 m_random;
    int m_serial = 0;
    QStringList m_names;
    QStringList m_rows;
    QList<PlannedProject> m_projects;
    ProjectAssignment::Corrections m_corrections;
};

// Writes every file anew, each under a new inode: the files written before stay open
// until the next round, so their inodes cannot be handed out again.
class Writer
{
public:
    void write(const FolderModel &model)
    {
        std::vector<std::unique_ptr<QFile>> held;
        for (const auto name : {kSessionsFileName, kPlannedProjectsFileName, kSessionAssignmentsFileName}) {
            auto f = std::make_unique<QFile>(AppDataPaths::filePath(name));
            if (f->open(QIODevice::ReadOnly))
                held.push_back(std::move(f));
        }
        QVERIFY(AtomicFile::write(AppDataPaths::filePath(kSessionsFileName), model.log()));
        QVERIFY(PlannedProjectsStore::saveAll(model.projects()));
        QVERIFY(SessionAssignmentStore::saveAll(model.corrections()));
        m_held = std::move(held);
    }

private:
    std::vector<std::unique_ptr<QFile>> m_held;
};

void compareAggregates(const TimeAggregate &got, const TimeAggregate &want)
{
    QCOMPARE(got.entities, want.entities);
    QCOMPARE(got.total, want.total);
    QCOMPARE(got.buckets, want.buckets);
}

void compareFigures(const DashboardFigures &got, const DashboardFigures &want)
{
    QCOMPARE(got.summary, want.summary);
    QCOMPARE(got.nextSteps, want.nextSteps);
    compareAggregates(got.projects, want.projects);
    QCOMPARE(got.apps.has_value(), want.apps.has_value());
    if (got.apps)
        compareAggregates(*got.apps, *want.apps);
}

// The figures of a reading of everything from scratch, nothing kept.
DashboardFigures fresh(const FolderModel &model, Period period, TimeGrouping grouping, const LiveSession &live)
{
    const Context c = Context::build(SessionLog::fromBytes(model.log()), PlannedProjectsStore::loadAll(),
                                     SessionAssignmentStore::loadAll(), live, now());
    DashboardFigures f;
    f.summary = c.summary(period, now());
    f.projects = c.aggregate(period, TimeGrouping::projects, now());
    if (grouping == TimeGrouping::apps)
        f.apps = c.aggregate(period, TimeGrouping::apps, now());
    f.nextSteps = c.nextSteps(InvoiceLedger::load());
    return f;
}

} // namespace

// The log's bytes are compared a block at a time: blocks larger than the log read it
// whole at every change, smaller ones (down to less than a row) read back only its end.
void TestTimeEngineReuse::randomChangesGiveTheFiguresOfAFreshReading_data()
{
    QTest::addColumn<qsizetype>("block");
    QTest::newRow("blocks larger than the log") << LogReader::kBlockBytes;
    QTest::newRow("a few rows a block") << qsizetype(512);
    QTest::newRow("less than a row a block") << qsizetype(37);
}

void TestTimeEngineReuse::randomChangesGiveTheFiguresOfAFreshReading()
{
    QFETCH(qsizetype, block);
    SessionLog::setBlockBytesForTesting(block);
    TestEnvironment env;
    AppDataPaths::ensureSupportDir();
    // Every write here gives a new inode, so no file needs the wait for coarse times.
    FileStamp::setRacyNsForTesting(0);
    FolderModel model(2024);
    Writer writer;
    writer.write(model);
    FixedLive live;
    for (int round = 0; round < 400; ++round) {
        const QString what = model.change();
        if (what != u"nothing"_s)
            writer.write(model);
        if (model.below(4) == 0) // the card's own request may be the first to see a change
            (void)aggregate(Period::all, TimeGrouping::apps, now(), live);
        if (model.below(5) == 0) {
            live.project = model.below(2) ? std::optional(u"Acme Promo"_s) : std::nullopt;
            live.elapsed = model.below(3) * 60;
        }
        const Period period = model.below(2) ? Period::all : Period::month;
        const TimeGrouping grouping = model.below(2) ? TimeGrouping::apps : TimeGrouping::projects;
        const DashboardFigures got = recompute(period, grouping, now(), live);
        compareFigures(got, fresh(model, period, grouping, live));
        // The rows the screens list, made again from the kept decode, are those of the file.
        QVERIFY(SessionLog::load()->allRows() == SessionsFile::decode(model.log())->sessions);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"round %1, after: %2"_s.arg(round).arg(what)));
    }
}

void TestTimeEngineReuse::untouchedLogIsNotRead()
{
    TestEnvironment env;
    AppDataPaths::ensureSupportDir();
    FileStamp::setRacyNsForTesting(0);
    FolderModel model(7);
    Writer writer;
    writer.write(model);
    quint64 generation = 0;
    const auto first = SessionLog::load(&generation);
    QVERIFY(SessionLog::unchangedSince(generation));
    QCOMPARE(SessionLog::load().get(), first.get());

    writer.write(model); // the same bytes under a new inode: read again, same log
    QVERIFY(!SessionLog::unchangedSince(generation));
    QVERIFY(*SessionLog::load() == *SessionLog::fromBytes(model.log()));

    // An unusable file stays unusable while it stands there, and is looked at again
    // when it is replaced.
    QFile::remove(AppDataPaths::filePath(kSessionsFileName));
    QVERIFY(QDir().mkdir(AppDataPaths::filePath(kSessionsFileName)));
    QVERIFY(SessionLog::load(&generation)->rows.empty());
    QVERIFY(SessionLog::unchangedSince(generation));
    QVERIFY(QDir().rmdir(AppDataPaths::filePath(kSessionsFileName)));
    writer.write(model);
    QVERIFY(!SessionLog::unchangedSince(generation));
    QVERIFY(*SessionLog::load() == *SessionLog::fromBytes(model.log()));
}

// A write in place that keeps the size, in the same tick of the file system's clock
// as the read before it, may leave the times as they were: the read is not trusted
// until the file is clearly older than it.
void TestTimeEngineReuse::writeInPlaceRightAfterAReadIsSeen()
{
    TestEnvironment env;
    AppDataPaths::ensureSupportDir();
    const QString path = AppDataPaths::filePath(kSessionsFileName);
    const QByteArray before = R"({"sessions": [{"date": "2024-12-14", "project": "Reel", "duration": 100}]})";
    QByteArray after = before;
    after.replace("100", "900");
    QVERIFY(AtomicFile::write(path, before));
    QCOMPARE(SessionLog::load()->figures.at(0).seconds, 100);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QCOMPARE(f.write(after), after.size());
    f.close();
    QCOMPARE(SessionLog::load()->figures.at(0).seconds, 900);
}

QTEST_GUILESS_MAIN(TestTimeEngineReuse)
#include "tst_time_engine_reuse.moc"
