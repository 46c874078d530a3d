#pragma once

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

// The words of the client and the name that matching looks for, sorted.
QStringList matchKeywords(const std::optional<QString> &clientName, const QString &name);

} // namespace ProjectEditTexts
