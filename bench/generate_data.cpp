// Fills an empty folder with a realistic data folder, to try the program on or to
// measure it.
//
//   generate_data <data folder> [--rows N] [--last-day yyyy-MM-dd] [--seed S]
//
// The data folder is the "Hourloom" folder itself: for XDG_DATA_HOME=/tmp/try pass
// /tmp/try/Hourloom. A folder that already holds anything is refused, so a real data
// folder is never written over.

#include "DataFolderGenerator.h"

#include "data/AppDataPaths.h"
#include "platform/Clock.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    // The invoices' pages are drawn with the program's renderer, which needs fonts but
    // no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Writes a realistic Hourloom data folder."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"folder"_s, u"The data folder to create (must be empty or absent)."_s);
    const QCommandLineOption rows(u"rows"_s, u"Rows of the session log (default 6000, about 200 days)."_s, u"N"_s, u"6000"_s);
    const QCommandLineOption lastDay(u"last-day"_s, u"Last day with sessions (default today)."_s, u"yyyy-MM-dd"_s);
    const QCommandLineOption seed(u"seed"_s, u"Seed; the same seed and day give the same folder."_s, u"S"_s, u"20241215"_s);
    parser.addOptions({rows, lastDay, seed});
    parser.process(app);

    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString folder = QDir::cleanPath(QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath());
    if (!QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        || (QFileInfo::exists(folder) && !QFileInfo(folder).isDir())) {
        std::fprintf(stderr, "%s is not empty; refusing to write into it\n", qPrintable(folder));
        return 1;
    }

    DataFolderOptions options;
    options.renderPdfs = true;
    bool ok = true;
    options.rows = parser.value(rows).toLongLong(&ok);
    if (!ok || options.rows < 1)
        parser.showHelp(2);
    options.seed = parser.value(seed).toULongLong(&ok);
    if (!ok)
        parser.showHelp(2);
    options.lastDay = parser.isSet(lastDay) ? QDate::fromString(parser.value(lastDay), Qt::ISODate)
                                            : Clock::now().date();
    if (!options.lastDay.isValid())
        parser.showHelp(2);

    AppDataPaths::setDirForTesting(folder);
    if (const QString failed = DataFolderGenerator::write(options); !failed.isEmpty()) {
        std::fprintf(stderr, "could not write %s in %s\n", qPrintable(failed), qPrintable(folder));
        return 1;
    }
    std::printf("%s: %lld rows ending %s\n", qPrintable(folder), qlonglong(options.rows),
                qPrintable(options.lastDay.toString(Qt::ISODate)));
    return 0;
}
