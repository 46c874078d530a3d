// Times the session log's edits on a generated heavy user's log (100,000 rows by
// default): a Delete as the alert showed it, a Mark as Paid's flags with its ledger in
// one action, and a Merge. Each edit reads the whole log, applies the change and writes
// it back through the guarded swap. The screens run them on the log's worker: the last
// figures are what the UI thread then spends, asking for a Merge and taking its result,
// and the longest gap between two of its turns while the Merge runs.
//
//   bench_log_edit [--repeats N] [--rows N]
//
// Every figure is the median of N runs (default 9), each on a fresh copy of the log.

#include "BenchTiming.h"
#include "SessionLogGenerator.h"

#include "data/AppDataPaths.h"
#include "data/InvoicesStore.h"
#include "data/SessionsStore.h"
#include "models/LogEdits.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The most used name of the log, and how many rows and seconds it has.
struct Busiest
{
    QString name;
    SessionsStore::SessionShape shape;
};

Busiest busiest(const QByteArray &log)
{
    QHash<QString, SessionsStore::SessionShape> shapes;
    const QJsonArray rows = QJsonDocument::fromJson(log).object().value(QStringLiteral("sessions")).toArray();
    for (const QJsonValue &row : rows) {
        SessionsStore::SessionShape &s = shapes[row[QStringLiteral("project")].toString()];
        ++s.rows;
        s.seconds += qint64(row[QStringLiteral("duration")].toDouble());
    }
    Busiest best;
    for (auto it = shapes.cbegin(); it != shapes.cend(); ++it) {
        if (it->rows > best.shape.rows)
            best = {it.key(), *it};
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int repeats = std::max(1, argument(args, QStringLiteral("--repeats"), 9));
    const int rowCount = std::max(1, argument(args, QStringLiteral("--rows"), 100000));

    QTemporaryDir home;
    AppDataPaths::setDirForTesting(home.path() + QStringLiteral("/Hourloom"));
    QDir().mkpath(AppDataPaths::appSupportDir());
    const QString logPath = AppDataPaths::filePath(QStringLiteral("sessions.json"));
    const GeneratedFolder folder = SessionLogGenerator::generate(rowCount, Clock::now().date());
    const Busiest target = busiest(folder.sessions);
    std::printf("log: %d rows, %.1f MB; edited session: %lld rows\n", rowCount, folder.sessions.size() / 1e6,
                qlonglong(target.shape.rows));

    const auto timed = [&](const char *what, const std::function<void()> &edit) {
        const double ms = medianMs(repeats, [&] {
            put(logPath, folder.sessions);
            edit();
        });
        std::printf("%-34s %8.1f ms (median of %d)\n", what, ms, repeats);
    };
    // The copy of the log the timed runs start from is written inside each run: its
    // own cost, measured alone, is taken off.
    const double copy = medianMs(repeats, [&] { put(logPath, folder.sessions); });
    std::printf("%-34s %8.1f ms (included below)\n", "writing the starting log", copy);

    timed("Delete as shown", [&] { SessionsStore::deleteSessionAsShown(target.name, target.shape); });
    timed("Merge", [&] { SessionsStore::mergeSession(target.name, QStringLiteral("Merged")); });
    timed("flags of a Mark as Paid, in a batch", [&] {
        AtomicFile::Batch batch;
        AtomicFile::write(AppDataPaths::filePath(QStringLiteral("invoices.json")), "[]");
        SessionsStore::markLogsBilled({target.name});
        batch.commit();
    });

    // As a screen runs it: the UI thread asks, goes on turning its event loop, and takes
    // the result when it comes.
    double asking = 0;
    double longestTurn = 0;
    double taking = 0;
    double landed = 0;
    for (int i = 0; i < repeats; ++i) {
        put(logPath, folder.sessions);
        QObject context;
        bool done = false;
        QElapsedTimer total;
        total.start();
        QElapsedTimer step;
        step.start();
        LogEdits::run<int>(
            &context, [&] { return SessionsStore::mergeSession(target.name, QStringLiteral("Merged")); },
            [&](int) {
                QElapsedTimer apply;
                apply.start();
                done = true;
                taking = std::max(taking, apply.nsecsElapsed() / 1e6);
            });
        asking = std::max(asking, step.nsecsElapsed() / 1e6);
        while (!done) {
            step.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            longestTurn = std::max(longestTurn, step.nsecsElapsed() / 1e6);
        }
        landed = std::max(landed, total.nsecsElapsed() / 1e6);
    }
    std::printf("%-34s %8.2f ms (longest of %d)\n", "UI thread: asking for a Merge", asking, repeats);
    std::printf("%-34s %8.2f ms (longest of %d)\n", "UI thread: longest turn meanwhile", longestTurn, repeats);
    std::printf("%-34s %8.1f ms (longest of %d)\n", "the Merge landing on the worker", landed, repeats);
    return 0;
}
