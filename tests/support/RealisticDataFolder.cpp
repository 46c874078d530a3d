/*
 * Generates one set of fixtures for a given day and row count and writes it as JSON files through
 * TestEnvironment.
 */
#include "support/RealisticDataFolder.h"

#include "SessionLogGenerator.h"
#include "support/TestEnvironment.h"

namespace RealisticDataFolder {

bool write(const TestEnvironment &env, const QDate &lastDay, qsizetype rows)
{
    const GeneratedFolder folder = SessionLogGenerator::generate(rows, lastDay);
    // The chain stops at the first failed write, so false can leave a partly filled folder.
    return env.writeDataFile(QStringLiteral("sessions.json"), folder.sessions)
           && env.writeDataFile(QStringLiteral("v2_planned_projects.json"), folder.planned)
           && env.writeDataFile(QStringLiteral("v2_session_assignments.json"), folder.corrections)
           && env.writeDataFile(QStringLiteral("invoices.json"), folder.invoices)
           && env.writeDataFile(QStringLiteral("invoice_prefs.json"), R"({"your_name": "Ana Maria"})");
}

} // namespace RealisticDataFolder
