#pragma once

#include <QString>
#include <QStringList>

// The client sheets' words and name rules: pure functions from values to text.
namespace ClientSheetTexts {

// Trimmed of white space and line breaks at both ends.
QString trimmedName(const QString &draft);
// The stores' name rule: canonically equivalent texts are one name; case counts.
bool sameName(const QString &a, const QString &b);
bool listed(const QString &name, const QStringList &names);

QString duplicateHint(const QString &trimmedName); // "\"Acme\" already exists as a client."
QString emptyName();
QString renameNotice();
QString preloadNote();

QString newTitle();     // "New Client"
QString newSubtitle();  // "Add to clients list"
QString editSubtitle(); // "Client profile"

QString profileNotSaved();        // after a client was created
// Saving the profile of a client that is no longer in the list.
QString clientGone(const QString &name);

} // namespace ClientSheetTexts
