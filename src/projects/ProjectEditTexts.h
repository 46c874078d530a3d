#pragma once

#include "data/JsonFile.h"
#include "data/PlannedProject.h"

#include <QString>
#include <QStringList>

// The project editor's wording, and the keywords automatic matching will use.
namespace ProjectEditTexts {

QString title(bool isNew);
QString statusLabel(ProjectStatus status);
QString calloutTitle();
// Markdown: two phrases in bold.
QString calloutExplanation();
QString keywordsCaption();
QString fewKeywordsWarning();
QString numberTooLarge();
QString saveFailed();
QString deleteFailed();
// What a save or delete that did not happen says: `retry` for a failed write, and
// "Couldn't read v2_planned_projects.json. Nothing was changed." when the file
// can't be read, which no retry mends.
QString failure(JsonFile::EditResult result, const QString &retry);

// The words of the client and the name that matching looks for, sorted.
QStringList matchKeywords(const std::optional<QString> &clientName, const QString &name);

} // namespace ProjectEditTexts
