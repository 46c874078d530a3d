#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QtGlobal>

// Realistic data folders at any scale: years of dated rows over a dozen applications
// in several written forms, bundle rows with segments, manual and split rows, a few
// hundred session names, fifty planned projects, some corrections and a ledger.
// The same seed gives the same bytes.
struct GeneratedFolder
{
    QByteArray sessions;   // "sessions.json"
    QByteArray planned;    // "v2_planned_projects.json"
    QByteArray corrections; // "v2_session_assignments.json"
    QByteArray invoices;   // "invoices.json"
};

namespace SessionLogGenerator {
inline constexpr int kSessionNameCount = 300;
// The ten clients every generated name, project and invoice is built from.
QStringList clientNames();
// "<client> <work>", then the same with a suffix: the first `count` session names.
QStringList sessionNames(int count = kSessionNameCount);
// Days the log of that many rows spans, ending on lastDay: at least 120, at most six years.
qsizetype spanDays(qsizetype rows);
GeneratedFolder generate(qsizetype rows, const QDate &lastDay, quint64 seed = 20241215);
// The log with one more row at the end of its list, as the tracker adds one: every
// byte before it stays as it was.
QByteArray withRowAppended(const QByteArray &log, const QDate &day, qint64 seconds);
}
