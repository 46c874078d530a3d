// Times the Insights figures for a generated heavy user's session log (100,000 rows
// by default): the decode of the log, then one build for "All time" and one for
// "90 days" from the decoded log, the work one refresh does on its worker.
//
//   bench_insights [--repeats N] [--rows N]
//
// Every figure is the median of N runs (default 15).

#include "BenchTiming.h"
#include "SessionLogGenerator.h"

#include "engine/InsightsAnalytics.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int repeats = std::max(1, argument(args, QStringLiteral("--repeats"), 15));
    const int rows = std::max(1, argument(args, QStringLiteral("--rows"), 100000));

    const QDateTime now = Clock::now();
    const GeneratedFolder folder = SessionLogGenerator::generate(rows, now.date());
    std::shared_ptr<const SessionLog> log;
    const double decodeMs = medianMs(std::max(3, repeats / 3), [&] { log = SessionLog::fromBytes(folder.sessions); });
    std::printf("rows %lld (%.1f MB)\n", static_cast<long long>(log->rows.size()), double(folder.sessions.size()) / 1e6);
    std::printf("decode                %8.2f ms\n", decodeMs);
    for (const InsightsScope scope : {InsightsScope::all, InsightsScope::days90}) {
        qint64 sessions = 0;
        const double ms = medianMs(repeats, [&] {
            sessions = InsightsAnalytics::buildFromLog(*log, scope, now).sessionCount;
        });
        std::printf("build %-14s  %8.2f ms  (%lld sessions)\n", qPrintable(InsightsScopes::label(scope)), ms,
                    static_cast<long long>(sessions));
    }
    return 0;
}
