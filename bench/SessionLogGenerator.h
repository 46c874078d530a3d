#pragma once

#include <QByteArray>
#include <QDate>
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
GeneratedFolder generate(qsizetype rows, const QDate &lastDay, quint64 seed = 20241215);
}
