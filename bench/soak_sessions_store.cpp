// Soak of the session log editor against a tracker in another process.
//
// A child process stands in for the tracker: every few milliseconds it appends one
// numbered row to "sessions.json" the way the real tracker does: read the file,
// append, write a temporary file and rename it over the log. Meanwhile this process
// runs a random mix of every editor operation on sessions of its own (and now and
// then flags the tracker's session), checks each result against a model of what the
// log must hold, and at the end counts
//   - the tracker's rows missing from the log,
//   - the edits that reported failure but are in the log after all,
//   - the edits that reported a count other than the rows they changed, and
//   - the edits that reported success and were then wiped out by the tracker's own
//     rename of a file it had read before the edit landed. No editor can prevent
//     those; against a tracker that checks before it replaces there must be none.
// The first three must be 0 (and, with --cooperative-tracker, the fourth too); the
// exit code is 0 only then. Each fault is printed as it is found, with the operation
// behind it.
//
//   soak_sessions_store [--seconds 30] [--interval-ms 3] [--seed N] [--cooperative-tracker] [--dir D]
//
// --dir D puts the data folder under D (a disk folder, say), else under the temporary folder.
//
// --cooperative-tracker makes the stand-in replace the log only while it still holds
// what it read, through the editor's own compare-and-swap.

#include "data/AppDataPaths.h"
#include "platform/AtomicFile.h"
#include "data/ConditionalReplace.h"
#include "data/JsonFile.h"
#include "data/SessionsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kTrackerSession = u"Tracker"_s;
const QString kLogName = u"sessions.json"_s;

// ---------------------------------------------------------------- tracker side

// Appends one row the way the real tracker does: read, append, rename over the log,
// whatever happened since its read. A cooperative tracker replaces the log only if it
// is still what it read, else starts again.
bool trackerAppend(const QString &path, qint64 seq, bool careless)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const JsonFile::Read log = JsonFile::readPath(path, JsonFile::TopLevel::Object);
        if (log.state != JsonFile::State::Good)
            return false;
        QJsonObject top = log.value.toObject();
        QJsonArray rows = top.value("sessions"_L1).toArray();
        rows.append(QJsonObject{{"project"_L1, kTrackerSession}, {"tracker_seq"_L1, seq}, {"duration"_L1, 1}});
        top.insert("sessions"_L1, rows);
        const QByteArray bytes = QJsonDocument(top).toJson(QJsonDocument::Compact);
        if (careless)
            return AtomicFile::write(path, bytes);
        switch (ConditionalReplace::replaceIfUnchanged(path, log.bytes, bytes)) {
        case ConditionalReplace::Outcome::Replaced:
            return true;
        case ConditionalReplace::Outcome::Failed:
            return false;
        case ConditionalReplace::Outcome::Changed:
            break;
        }
    }
    return false;
}

// Prints the numbers of the rows it wrote, one JSON array, when its time is up.
int runTracker(const QString &dataDir, int seconds, int intervalMs, bool careless)
{
    const QString path = dataDir + u"/"_s + kLogName;
    QJsonArray written;
    QElapsedTimer clock;
    clock.start();
    for (qint64 seq = 1; clock.elapsed() < seconds * 1000LL; ++seq) {
        if (trackerAppend(path, seq, careless))
            written.append(seq);
        QThread::msleep(intervalMs);
    }
    std::fputs(QJsonDocument(written).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}

// ---------------------------------------------------------------- editor side

// The editor's own sessions as the log must hold them: per name, how many rows carry
// no flag, false and true.
struct Flags
{
    int none = 0, unbilled = 0, billed = 0;
    int rows() const { return none + unbilled + billed; }
    bool operator==(const Flags &) const = default;
};
using Model = QMap<QString, Flags>;

struct Log
{
    Model own;
    QSet<qint64> trackerSeqs;
    qint64 lastTrackerSeq = 0;
    int trackerRows = 0;
    QJsonObject top;
};

Log readLog()
{
    Log log;
    const JsonFile::Read file = JsonFile::read(kLogName, JsonFile::TopLevel::Object);
    log.top = file.value.toObject();
    for (const QJsonValue &value : log.top.value("sessions"_L1).toArray()) {
        const QJsonObject row = value.toObject();
        const QString name = row.value("project"_L1).toString();
        if (name == kTrackerSession) {
            ++log.trackerRows;
            const qint64 seq = row.value("tracker_seq"_L1).toInteger();
            log.trackerSeqs.insert(seq);
            log.lastTrackerSeq = qMax(log.lastTrackerSeq, seq);
            continue;
        }
        Flags &flags = log.own[name];
        const QJsonValue billed = row.value("billed"_L1);
        if (billed.isUndefined())
            ++flags.none;
        else if (billed.toBool())
            ++flags.billed;
        else
            ++flags.unbilled;
    }
    return log;
}

struct Figures
{
    int edits = 0;            // operations run
    int succeeded = 0;        // reported a change
    int declined = 0;         // reported 0 although there was something to change
    int wrongCount = 0;       // reported a count other than the model's
    int notLanded = 0;        // reported success, but the log does not show the edit (wiped by the tracker)
    int landedOnFailure = 0;  // reported failure, but the log changed anyway
    int transient = 0;        // read out of place once, right again a moment later
    int reported = 0;         // fault lines printed
    QMap<QString, int> perOperation;
};

QString describe(const Model &model, const QStringList &names)
{
    QStringList parts;
    for (const QString &name : names) {
        const Flags f = model.value(name);
        parts << u"%1 %2/%3/%4"_s.arg(name).arg(f.none).arg(f.unbilled).arg(f.billed);
    }
    return parts.join(u", "_s);
}

class Editor
{
public:
    // `trackerAlive` tells whether the tracker still writes, so that a wait for its
    // next rows can end when it has stopped.
    // `wipesExpected`: the contract's tracker wipes edits out; those are counted, not
    // reported one by one.
    Editor(quint64 seed, bool wipesExpected, std::function<bool()> trackerAlive)
        : m_random(seed), m_wipesExpected(wipesExpected), m_trackerAlive(std::move(trackerAlive))
    {
    }

    void step(Figures &figures)
    {
        // Too few sessions of its own: add one, so that every operation has something to work on.
        const int pick = m_model.size() < 4 ? 10 : int(m_random.bounded(100));
        ++figures.edits;
        if (pick < 6) {
            flagTracker(figures, pick < 3);
            return;
        }
        Model expected = m_model;
        Operation op;
        if (pick < 30) {
            const QString name = m_random.bounded(3) == 0 && !m_model.isEmpty() ? anyName() : newName();
            op = {u"appendLog"_s, {name}};
            expected[name].none += 1;
            op.expectedCount = 1;
            op.result = SessionsStore::appendLog(name, u"2024-03-05"_s, u"Manual"_s, 60, 1709600000.0) ? 1 : 0;
        } else if (pick < 45) {
            const QString name = anyName();
            op = {u"markLogsBilled"_s, {name}};
            Flags &f = expected[name];
            op.expectedCount = f.none + f.unbilled;
            f = Flags{0, 0, f.rows()};
            op.result = SessionsStore::markLogsBilled({name}).count;
        } else if (pick < 60) {
            const QString name = anyName();
            op = {u"markLogsUnbilled"_s, {name}};
            Flags &f = expected[name];
            op.expectedCount = f.billed;
            f.unbilled += f.billed;
            f.billed = 0;
            op.result = SessionsStore::markLogsUnbilled({name}).count;
        } else if (pick < 72) {
            const QString name = anyName();
            op = {u"deleteAllLogs"_s, {name}};
            op.expectedCount = expected.take(name).rows();
            op.result = SessionsStore::deleteAllLogs({name});
        } else if (pick < 86) {
            const QString from = anyName();
            QString into = anyName();
            if (into == from)
                into = newName();
            op = {u"mergeSession"_s, {from, into}};
            const Flags moved = expected.take(from);
            Flags &target = expected[into];
            target = Flags{target.none + moved.none, target.unbilled + moved.unbilled, target.billed + moved.billed};
            op.expectedCount = moved.rows();
            op.result = SessionsStore::mergeSession(from, u"  "_s + into + u"\n"_s);
        } else {
            const QString from = anyName();
            const QString a = newName(), b = newName();
            op = {u"splitSessionMultiway"_s, {from, a, b}};
            op.expectedCount = expected.take(from).rows();
            expected[a].none += 1;
            expected[b].none += 1;
            op.result = SessionsStore::splitSessionMultiway(from, {{a, 30}, {b, 45}});
        }
        figures.perOperation[op.name] += 1;
        settle(figures, expected, op);
    }

    const Model &model() const { return m_model; }

private:
    struct Operation
    {
        QString name;
        QStringList sessions; // the sessions it names, for the fault report
        int expectedCount = 0;
        int result = 0;
    };

    QString newName() { return u"E%1"_s.arg(++m_names); }
    QString anyName()
    {
        const QList<QString> names = m_model.keys();
        return names.at(qsizetype(m_random.bounded(quint32(names.size()))));
    }

    // Flags the tracker's session; the rows it appends meanwhile are what the edit must
    // be applied to again. Its count cannot be foretold, only that nothing is lost.
    void flagTracker(Figures &figures, bool billed)
    {
        const QString op = billed ? u"markLogsBilled (tracker)"_s : u"markLogsUnbilled (tracker)"_s;
        figures.perOperation[op] += 1;
        const int result = billed ? SessionsStore::markLogsBilled({kTrackerSession}).count
                                  : SessionsStore::markLogsUnbilled({kTrackerSession}).count;
        if (result > 0)
            ++figures.succeeded;
        const Log log = settledLog(figures, m_model);
        if (log.own != m_model) {
            ++figures.notLanded; // an edit of the tracker's rows must not disturb ours
            report(figures, op, u"disturbed the editor's own sessions"_s, log.own, m_model, m_model.keys());
            m_model = log.own;
        }
    }

    // The log once every tracker write that may have read it before the edit's own
    // write is in. The contract's tracker renames what it read whatever happened since,
    // so a write it began before the edit landed can wipe the edit out a moment
    // later: the tracker's rows are written one after another, so two more of them in
    // the log mean the one that was under way has landed. Judged any earlier, a wipe
    // that follows would be blamed on the next edit (a wrong count, or a failure that
    // seems to have landed). A cooperative tracker hands back a file that went out in
    // its place within microseconds, so a read that differs is read again a few times.
    Log settledLog(Figures &figures, const Model &want)
    {
        Log log = readLog();
        const qint64 fence = log.lastTrackerSeq + 2;
        QElapsedTimer waited;
        waited.start();
        while (log.lastTrackerSeq < fence && m_trackerAlive() && waited.elapsed() < 5000) {
            QThread::msleep(2);
            log = readLog();
        }
        for (int i = 0; i < 25 && log.own != want; ++i) {
            QThread::msleep(2);
            log = readLog();
            if (log.own == want)
                ++figures.transient;
        }
        return log;
    }

    void settle(Figures &figures, const Model &expected, const Operation &op)
    {
        const Log log = settledLog(figures, op.result > 0 ? expected : m_model);
        const auto fault = [&](const QString &kind, const Model &want) {
            report(figures, op.name + u"("_s + op.sessions.join(u", "_s) + u")"_s,
                   u"%1: reported %2, model says %3"_s.arg(kind).arg(op.result).arg(op.expectedCount), log.own, want,
                   op.sessions);
        };
        if (op.result > 0) {
            ++figures.succeeded;
            if (op.result != op.expectedCount) {
                ++figures.wrongCount;
                fault(u"wrong count"_s, expected);
            }
            if (log.own != expected) {
                ++figures.notLanded;
                if (!m_wipesExpected)
                    fault(u"success wiped out"_s, expected);
            }
        } else {
            if (op.expectedCount > 0)
                ++figures.declined;
            // The log shows this edit although it reported failure. A log that differs
            // from the model in another way shows an earlier success that the tracker's
            // late rename wiped out after it was checked.
            if (op.expectedCount > 0 && log.own == expected) {
                ++figures.landedOnFailure;
                fault(u"FAILURE THAT LANDED"_s, expected);
            } else if (log.own != m_model) {
                ++figures.notLanded;
                if (!m_wipesExpected)
                    fault(u"log left the model"_s, m_model);
            }
        }
        // Follow the log from here on, so that one fault is counted once.
        m_model = log.own;
    }

    // One line per fault, with the operation behind it, as it happens.
    void report(Figures &figures, const QString &op, const QString &what, const Model &log, const Model &want,
                const QStringList &names)
    {
        ++figures.reported;
        QTextStream(stdout) << "fault " << figures.reported << " at edit " << figures.edits << ": " << op << " " << what
                            << "; log " << describe(log, names) << ", expected " << describe(want, names)
                            << " (rows none/false/true)\n";
    }

    QRandomGenerator m_random;
    bool m_wipesExpected = false;
    std::function<bool()> m_trackerAlive;
    Model m_model;
    int m_names = 0;
};

int runSoak(int seconds, int intervalMs, quint64 seed, bool carelessTracker, const QString &under)
{
    QTemporaryDir home(under.isEmpty() ? QDir::tempPath() + u"/soak-XXXXXX"_s : under + u"/soak-XXXXXX"_s);
    if (!home.isValid())
        return 2;
    const QString dataDir = home.path() + u"/Hourloom"_s;
    QDir().mkpath(dataDir);
    AppDataPaths::setDirForTesting(dataDir);
    const QJsonObject seedTop{{"sessions"_L1, QJsonArray()},
                              {"completed_projects"_L1, QJsonArray{u"Kept"_s}},
                              {"from_a_later_version"_L1, QJsonObject{{"x"_L1, 1}}}};
    if (!JsonFile::write(kLogName, seedTop))
        return 2;

    QProcess tracker;
    tracker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tracker.start(QCoreApplication::applicationFilePath(),
                  {carelessTracker ? u"--careless-tracker"_s : u"--tracker"_s, dataDir, QString::number(seconds),
                   QString::number(intervalMs)});
    if (!tracker.waitForStarted())
        return 2;

    Editor editor(seed, carelessTracker, [&tracker] { return tracker.state() != QProcess::NotRunning; });
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    while (tracker.state() != QProcess::NotRunning && clock.elapsed() < seconds * 1000LL)
        editor.step(figures);
    const double editSeconds = double(clock.elapsed()) / 1000.0;
    tracker.waitForFinished(seconds * 1000 + 30000);
    const QJsonArray written = QJsonDocument::fromJson(tracker.readAllStandardOutput()).array();

    const Log log = readLog();
    int missing = 0;
    for (const QJsonValue &seq : written)
        missing += log.trackerSeqs.contains(seq.toInteger()) ? 0 : 1;
    const bool duplicated = log.trackerRows != log.trackerSeqs.size();
    const int lostAtEnd = log.own != editor.model() ? 1 : 0;
    const bool keptTop = log.top.value("completed_projects"_L1) == seedTop.value("completed_projects"_L1)
        && log.top.value("from_a_later_version"_L1) == seedTop.value("from_a_later_version"_L1);
    const QStringList leftovers = QDir(dataDir).entryList(QDir::Files | QDir::Hidden);

    QTextStream out(stdout);
    out << "folder " << dataDir << "\n";
    out << "seed " << seed << ", " << seconds << " s, " << (carelessTracker ? "contract's" : "cooperative")
        << " tracker every "
        << intervalMs << " ms\n";
    out << "tracker rows written: " << written.size() << ", in the log: " << log.trackerRows
        << ", MISSING: " << missing << (duplicated ? " (duplicated rows!)" : "") << "\n";
    out << "edits: " << figures.edits << " in " << editSeconds << " s ("
        << qRound(figures.edits / qMax(editSeconds, 0.001)) << "/s), reported success: " << figures.succeeded
        << ", declined: " << figures.declined << "\n";
    for (auto it = figures.perOperation.cbegin(); it != figures.perOperation.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << "\n";
    out << "success wiped out by the tracker's later rename: " << figures.notLanded + lostAtEnd
        << ", wrong counts: " << figures.wrongCount << ", FAILURE THAT LANDED: " << figures.landedOnFailure
        << ", read out of place for a moment: " << figures.transient << "\n";
    out << "top-level members kept: " << (keptTop ? "yes" : "NO") << ", final log " << log.trackerRows
        << " tracker rows + " << log.own.size() << " own sessions, files left: " << leftovers.join(u", "_s)
        << "\n";
    out.flush();

    const bool wipesExpected = carelessTracker;
    const bool ok = !written.isEmpty() && missing == 0 && !duplicated
        && (wipesExpected || figures.notLanded + lostAtEnd == 0) && figures.wrongCount == 0 && figures.landedOnFailure == 0 && keptTop && leftovers == QStringList{kLogName};
    out << (ok ? "PASS" : "FAIL") << "\n";
    return ok ? 0 : 1;
}

int intOption(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && (args.at(1) == u"--tracker"_s || args.at(1) == u"--careless-tracker"_s))
        return runTracker(args.at(2), args.at(3).toInt(), args.at(4).toInt(), args.at(1) == u"--careless-tracker"_s);
    if (args.contains(u"--careless-tracker"_s)) {
        std::fputs("the contract's tracker is the default now; --cooperative-tracker picks the other\n", stderr);
        return 2;
    }

    const int seconds = qBound(1, intOption(args, u"--seconds"_s, 30), 3600);
    const int intervalMs = qBound(1, intOption(args, u"--interval-ms"_s, 3), 1000);
    const qsizetype seedAt = args.indexOf(u"--seed"_s);
    const quint64 seed = seedAt >= 0 && seedAt + 1 < args.size() ? args.at(seedAt + 1).toULongLong()
                                                                  : QRandomGenerator::system()->generate64();
    const qsizetype dirAt = args.indexOf(u"--dir"_s);
    const QString under = dirAt >= 0 && dirAt + 1 < args.size() ? args.at(dirAt + 1) : QString();
    return runSoak(seconds, intervalMs, seed, !args.contains(u"--cooperative-tracker"_s), under);
}
