// Appends one row to a data folder's session log the way the tracker does (the whole
// file replaced at once), and prints the moment the new log took its place, in
// milliseconds since the start of the program being measured:
//
//   tracker_append <data folder> <pid of the program>
//
// The whole-program benchmark compares it with the moments the program logs.

#include "SessionLogGenerator.h"

#include "platform/TimingLog.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tracker_append <data folder> <pid>\n");
        return 2;
    }
    const QString path = QDir(args[1]).filePath(QStringLiteral("sessions.json"));
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = SessionLogGenerator::withRowAppended(log.readAll(), QDate::currentDate(), 3600);
    log.close();

    // The tracker's own way: a new file beside the log, renamed over it.
    QSaveFile next(path);
    if (!next.open(QIODevice::WriteOnly) || next.write(bytes) != bytes.size() || !next.commit()) {
        std::fprintf(stderr, "cannot replace %s\n", qPrintable(path));
        return 1;
    }
    const qint64 at = TimingLog::sinceStartOf(args[2].toLongLong());
    if (at < 0) {
        std::fprintf(stderr, "no process %s\n", qPrintable(args[2]));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(at));
    return 0;
}
