/*
 * Holds the client sheets' wording and the rules for comparing client names. The functions keep no
 * state; sameName and listed compare names as given, so a caller that wants outer spaces ignored
 * passes the draft through trimmedName first.
 */
#include "clients/ClientSheetTexts.h"

namespace ClientSheetTexts {

QString trimmedName(const QString &draft)
{
    return draft.trimmed();
}

// Normalizing makes "é" typed as one character equal to "e" plus a combining accent. Case still
// counts: "Acme" and "acme" are different names.
bool sameName(const QString &a, const QString &b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// An empty list gives false. When a client is being renamed, its own current name also matches if
// it is in the list.
bool listed(const QString &name, const QStringList &names)
{
    for (const QString &other : names) {
        if (sameName(name, other))
            return true;
    }
    return false;
}

// Quotes the name exactly as passed, with no trimming here.
QString duplicateHint(const QString &trimmedName)
{
    return QLatin1Char('"') + trimmedName + QStringLiteral("\" already exists as a client.");
}

QString emptyName() { return QStringLiteral("Name can't be empty."); }
QString renameNotice()
{
    return QStringLiteral("Renaming will update past invoices, drafts, and projects that reference this client.");
}
QString preloadNote()
{
    return QStringLiteral("Contact name, contact email, and address will pre-load into the invoice header when the "
                          "v2 invoice bridge lands (Phase 1, post-launch). For now, this data is saved and read by "
                          "v2's UI.");
}

QString newTitle() { return QStringLiteral("New Client"); }
QString newSubtitle() { return QStringLiteral("Add to clients list"); }
QString editSubtitle() { return QStringLiteral("Client profile"); }

QString profileNotSaved() { return QStringLiteral("Client created, but its colour and contact details couldn't be saved."); }
QString clientGone(const QString &name)
{
    return QStringLiteral("\u201C") + name
        + QStringLiteral("\u201D was deleted or renamed while this sheet was open. Nothing was saved.");
}

} // namespace ClientSheetTexts
