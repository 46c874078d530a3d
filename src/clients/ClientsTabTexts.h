#pragma once

#include <QString>

// The words of the Settings window's client list: pure functions.
namespace ClientsTabTexts {

QString title();        // "Clients"
QString subtitle();
QString newClient();    // "New client"
QString emptyTitle();   // "No clients yet"
QString emptyDetail();
QString edit();         // "Edit"
QString deleteClient(); // the trash button's tooltip
QString deleteTitle();  // "Delete this client?"
// “Acme” will be removed, along with …
QString deleteMessage(const QString &name);

} // namespace ClientsTabTexts
