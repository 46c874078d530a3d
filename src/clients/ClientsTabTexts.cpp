/*
 * Supplies the fixed wording of the client list page, plus one sentence built around a client's
 * name.
 */
#include "clients/ClientsTabTexts.h"

namespace ClientsTabTexts {

QString title() { return QStringLiteral("Clients"); }
QString subtitle() { return QStringLiteral("Who you bill. Color and contact details theme and fill your invoice PDFs."); }
QString newClient() { return QStringLiteral("New client"); }
QString emptyTitle() { return QStringLiteral("No clients yet"); }
QString emptyDetail() { return QStringLiteral("Add a client here, or create one inline when you set up a project."); }
QString edit() { return QStringLiteral("Edit"); }
QString deleteClient() { return QStringLiteral("Delete client"); }
QString deleteTitle() { return QStringLiteral("Delete this client?"); }

// The name goes in as passed, neither trimmed nor shortened, between curly quotes written as
// escapes: Acme gives “Acme” will be removed, and so on.
QString deleteMessage(const QString &name)
{
    return QStringLiteral("\u201C") + name
        + QStringLiteral("\u201D will be removed, along with its color and contact details. Existing invoices and "
                         "projects are kept; any sessions drafted to it return to Unassigned.");
}

} // namespace ClientsTabTexts
