// Times the Archive model over a generated heavy user's session log (100,000 rows
// and about 3,300 session names by default, 200 of them bundled): the decode of the
// log, the grouping of a decoded log, and a refresh as the worker and the UI thread
// share it: the first one, the one after the tracker appended a row, the echo that
// finds nothing changed, and one search keystroke.
//
//   bench_archive [--repeats N] [--rows N]
//
// Every figure is the median of N runs (default 15).

#include "BenchTiming.h"
#include "SessionLogGenerator.h"

#include "models/ArchiveData.h"
#include "models/SessionLogService.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int repeats = std::max(1, argument(args, QStringLiteral("--repeats"), 15));
    const int rowCount = std::max(1, argument(args, QStringLiteral("--rows"), 100000));

    constexpr int kBundles = 200;
    const QDate today = Clock::now().date();
    const GeneratedFolder folder = SessionLogGenerator::generate(rowCount, today);
    std::shared_ptr<const SessionLog> log;
    const double decodeMs = medianMs(std::max(3, repeats / 3), [&] { log = SessionLog::fromBytes(folder.sessions); });
    // Each reading of the file is a log of its own, as the service hands them out.
    const auto echo = SessionLog::fromBytes(folder.sessions);
    const auto appended = SessionLog::fromBytes(SessionLogGenerator::withRowAppended(folder.sessions, today, 600));
    NameLists bundles;
    for (int b = 0; b < kBundles; ++b)
        bundles.insert(QStringLiteral("Invoice %1").arg(b), {log->names.at(b * 13 % log->names.size())});

    QList<ArchiveGroup> groups;
    const double groupMs = medianMs(repeats, [&] { groups = ArchiveGroups::build(log, bundles, {}); });

    SessionLogService logs(nullptr, SessionLogService::Mode::inPlace);
    ArchiveData data(logs);
    QList<ArchiveGroup> derived;
    const double firstWorkMs = medianMs(1, [&] { derived = ArchiveGroups::build(log, bundles, {}, data.groups()); });
    const double firstApplyMs = medianMs(1, [&] { data.apply(derived); });
    const QList<ArchiveGroup> shown = data.groups();
    const double appendWorkMs = medianMs(repeats, [&] { derived = ArchiveGroups::build(appended, bundles, {}, shown); });
    const double appendApplyMs = medianMs(repeats, [&] {
        data.apply(derived);
        data.apply(shown); // back, for the next run
    }) / 2;
    const double echoWorkMs = medianMs(repeats, [&] { derived = ArchiveGroups::build(echo, bundles, {}, shown); });
    const double echoApplyMs = medianMs(repeats, [&] { data.apply(derived); });
    int flip = 0;
    const double keyMs = medianMs(repeats, [&] { data.setSearch((flip++ % 2) ? QStringLiteral("sess") : QStringLiteral("pr")); });

    std::printf("rows %lld (%.1f MB) in %lld groups\n", static_cast<long long>(log->rows.size()),
                double(folder.sessions.size()) / 1e6, static_cast<long long>(groups.size()));
    std::printf("decode                       %8.2f ms\n", decodeMs);
    std::printf("grouping                     %8.2f ms\n", groupMs);
    std::printf("first refresh   worker/apply %8.2f / %.2f ms\n", firstWorkMs, firstApplyMs);
    std::printf("after an append worker/apply %8.2f / %.2f ms\n", appendWorkMs, appendApplyMs);
    std::printf("echo refresh    worker/apply %8.2f / %.2f ms\n", echoWorkMs, echoApplyMs);
    std::printf("search keystroke             %8.2f ms\n", keyMs);
    return 0;
}
