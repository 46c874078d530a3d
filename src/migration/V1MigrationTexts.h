#pragma once

#include <QString>

// The wording of the offer to retire the first generation and of its outcome.
namespace V1MigrationTexts {
QString offerTitle();   // "Replace Hourloom 1.x?"
QString offerMessage(const QString &program); // three paragraphs, then the file that would move
QString resultTitle();  // "v1 retired", whatever the outcome

QString completed(const QString &trashedPath);
QString failed(const QString &message);
QString nothingToMigrate();
}
