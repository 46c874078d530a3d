/*
 * Assembles the wording from fixed English text and the path or message passed in, keeping no
 * state.
 */
#include "migration/V1MigrationTexts.h"

namespace V1MigrationTexts {

QString offerTitle()
{
    return QStringLiteral("Replace Hourloom 1.x?");
}

QString offerMessage(const QString &program)
{
    // The path is appended rather than filled in with arg, so a percent sign in a file name stays
    // as it is.
    return QStringLiteral(
        "Hourloom 1.x is installed on this computer. Installing v2 will move v1 to the Trash to keep "
        "your tracked time accurate, running both at once would double-log every editing session.\n\n"
        "Your tracked sessions, projects, clients, and invoices are stored separately and will be "
        "preserved.\n\n"
        "v1 goes to the Trash (recoverable for 30 days), not deleted permanently.\n\n"
        "To be moved to the Trash: ") + program;
}

QString resultTitle()
{
    return QStringLiteral("v1 retired");
}

QString completed(const QString &trashedPath)
{
    return QStringLiteral("Hourloom 1.x moved to Trash at ") + trashedPath
        + QStringLiteral(". All your tracked data is preserved. To restore v1, open Trash and choose Restore.");
}

QString failed(const QString &message)
{
    // Only a space follows the message, so it has to bring its own closing punctuation; completed
    // adds the full stop after its path itself.
    return QStringLiteral("Couldn't complete the migration: ") + message
        + QStringLiteral(" You can drag Hourloom 1.x to the Trash manually.");
}

QString nothingToMigrate()
{
    return QStringLiteral("Hourloom 1.x wasn't found, nothing to do.");
}

} // namespace V1MigrationTexts
