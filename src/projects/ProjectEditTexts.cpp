/*
 * Gives a project editor its wording and works out the keyword list its matching texts refer to.
 * Nothing here keeps state, so the functions can be called in any order. Two of them depend on
 * other code: failure picks its sentence through FileTrouble, and matchKeywords splits words with
 * ProjectAssignment's own tokenizer.
 */
#include "projects/ProjectEditTexts.h"

#include "data/FileTrouble.h"
#include "data/PlannedProjectsStore.h"
#include "data/TextOrder.h"
#include "engine/ProjectAssignment.h"

namespace ProjectEditTexts {

QString title(bool isNew)
{
    return isNew ? QStringLiteral("New project") : QStringLiteral("Edit project");
}

QString statusLabel(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::upcoming:
        return QStringLiteral("Upcoming");
    case ProjectStatus::inProgress:
        return QStringLiteral("In progress");
    case ProjectStatus::completed:
        return QStringLiteral("Completed");
    }
    // Reached only by a value outside the three cases. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when a status is added.
    return QString();
}

QString calloutTitle()
{
    return QStringLiteral("How sessions auto-fill this project");
}

QString calloutExplanation()
{
    return QStringLiteral("Hourloom reads each tracked session's name and bundles it here when it shares "
                          "**2 or more words** with this project's **client + name**. Capitalization, hyphens and "
                          "underscores don't matter, and short glue words (the, and, for\u2026) are ignored. Only "
                          "sessions on or after the start date are caught, and the project keeps collecting until "
                          "you generate an invoice.");
}

QString keywordsCaption()
{
    return QStringLiteral("Matches sessions containing \u22652 of").toUpper();
}

QString fewKeywordsWarning()
{
    return QStringLiteral("Add at least two distinctive words, like a client plus a title such as \u201CAcme Running "
                          "Man Doc.\u201D With fewer, sessions can't auto-match and land in the Unassigned inbox.");
}

QString numberTooLarge()
{
    return QStringLiteral("That number is too large.");
}

QString saveFailed()
{
    return QStringLiteral("Couldn't save the project. Try again?");
}

QString deleteFailed()
{
    return QStringLiteral("Couldn't delete the project. Try again?");
}

QString failure(JsonFile::EditResult result, const QString &retry)
{
    // The retry text is dropped for Refused; any other result ends in the retry wording, so call
    // this only after an edit that did not happen.
    return result == JsonFile::EditResult::Refused ? FileTrouble::nothingChanged(kPlannedProjectsFileName)
                                                   : FileTrouble::saveFailed(retry);
}

QStringList matchKeywords(const std::optional<QString> &clientName, const QString &name)
{
    // The space keeps the client's last word apart from the name's first: "Acme" and "Running"
    // must not become "AcmeRunning". A word in both counts once, since the tokens form a set.
    const QSet<QString> tokens = ProjectAssignment::tokens(clientName.value_or(QString()) + QLatin1Char(' ') + name);
    QStringList keywords(tokens.cbegin(), tokens.cend());
    // A QSet iterates in no defined order, so without the sort the words could change places
    // between calls.
    TextOrder::sort(keywords);
    return keywords;
}

} // namespace ProjectEditTexts
