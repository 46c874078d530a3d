#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QtGlobal>

// Realistic data folders at any scale, shaped like a heavy user's: years of dated
// rows over a dozen applications in several written forms, bundle rows with
// segments, manual and split rows, fifty planned projects, some corrections and a
// ledger. Three hundred session names are the clients' works; the rest, one for
// about every thirty rows, are the odds and ends of years of work (file names,
// dates, other languages, names of up to 80 characters), each busy for a while and
// then gone, and nearly all of them in the Unassigned inbox. The same seed gives
// the same bytes.
struct GeneratedFolder
{
    QByteArray sessions;   // "sessions.json"
    QByteArray planned;    // "v2_planned_projects.json"
    QByteArray corrections; // "v2_session_assignments.json"
    QByteArray invoices;   // "invoices.json"
};

namespace SessionLogGenerator {
inline constexpr int kSessionNameCount = 300;
// Distinct session names of a heavy user's log of that many rows: 300 up to 9,000
// rows, then one for every 30 (3,333 at 100,000 rows, 10,000 at 300,000).
int heavyNameCount(qsizetype rows);
// The ten clients every generated name, project and invoice is built from.
QStringList clientNames();
// "<client> <work>", then the same with a suffix: the first `count` session names,
// at most kSessionNameCount; beyond those, the heavy user's other names.
QStringList sessionNames(int count = kSessionNameCount);
// Days the log of that many rows spans, ending on lastDay: at least 120, at most six years.
qsizetype spanDays(qsizetype rows);
// With `names` distinct session names; below 1, heavyNameCount(rows).
GeneratedFolder generate(qsizetype rows, const QDate &lastDay, quint64 seed = 20241215, int names = 0);
// The log with one more row at the end of its list, as the tracker adds one: every
// byte before it stays as it was.
QByteArray withRowAppended(const QByteArray &log, const QDate &day, qint64 seconds);
}
