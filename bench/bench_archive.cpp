// Times the Archive model for a generated session log of 100,000 rows spread over
// 3,000 session names, 200 of them bundled: the decode of the log into rows, the
// grouping (states, order) a refresh does after reading, the echo refresh that finds
// nothing changed, and one search keystroke.
//
//   bench_archive [--repeats N]
//
// Every figure is the median of N runs (default 15).

#include "BenchTiming.h"
#include "SessionLogGenerator.h"

#include "models/ArchiveData.h"
#include "models/SessionLogService.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--repeats"));
    const int repeats = std::max(1, at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : 15);

    constexpr int kRows = 100000;
    constexpr int kNames = 3000;
    constexpr int kBundles = 200;
    const GeneratedFolder folder = SessionLogGenerator::generate(kRows, Clock::now().date());
    QList<LogRow> rows;
    const double decodeMs = medianMs(std::max(3, repeats / 3), [&] {
        rows = SessionsFile::decode(folder.sessions).value_or(SessionsFile{}).sessions;
    });
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].project = QStringLiteral("Session %1").arg((i * 7919) % kNames);
    NameLists bundles;
    for (int b = 0; b < kBundles; ++b)
        bundles.insert(QStringLiteral("Invoice %1").arg(b), {QStringLiteral("Session %1").arg(b * 13 % kNames)});

    QList<ArchiveGroup> groups;
    const double groupMs = medianMs(repeats, [&] { groups = ArchiveGroups::build(rows, bundles, {}); });
    SessionLogService logs(nullptr, SessionLogService::Mode::inPlace);
    ArchiveData data(logs);
    const double firstMs = medianMs(1, [&] { data.apply(ArchiveGroups::build(rows, bundles, {})); });
    const double echoMs = medianMs(repeats, [&] { data.apply(ArchiveGroups::build(rows, bundles, {})); });
    int flip = 0;
    const double keyMs = medianMs(repeats, [&] { data.setSearch((flip++ % 2) ? QStringLiteral("sess") : QStringLiteral("pr")); });

    std::printf("rows %lld in %lld groups\n", static_cast<long long>(rows.size()), static_cast<long long>(groups.size()));
    std::printf("decode into rows        %8.2f ms\n", decodeMs);
    std::printf("grouping                %8.2f ms\n", groupMs);
    std::printf("first refresh (apply)   %8.2f ms\n", firstMs);
    std::printf("echo refresh            %8.2f ms\n", echoMs);
    std::printf("search keystroke        %8.2f ms\n", keyMs);
    return 0;
}
