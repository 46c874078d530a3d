#pragma once

#include <QString>

// The wording of the offer to retire the first generation and of its outcome.
namespace V1MigrationTexts {
QString offerTitle();   // "Replace Hourloom 1.x?"
QString offerMessage(); // three paragraphs
QString resultTitle();  // "v1 retired", whatever the outcome

QString completed(const QString &trashedPath);
QString failed(const QString &message);
QString nothingToMigrate();
}
