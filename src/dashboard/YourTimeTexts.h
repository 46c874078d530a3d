#pragma once

#include "data/YourTimeMode.h"
#include "engine/TimeResults.h"

#include <QString>

// The "Your time" card's decisions and texts, free of widgets.
namespace YourTimeTexts {

inline constexpr int kWideGraphMinimum = 640;
inline constexpr int kCardWidth = 300;      // the companion card beside a graph or over the orbs
inline constexpr int kGraphCardHeight = 280; // at most, below a graph
inline constexpr int kOrbCardHeight = 190;   // over the orbs when narrow

inline const QString kEmptyMessage = QStringLiteral("No tracked time in this period yet.");

// The graph area is wide from 640 px of its own width.
bool graphWide(int width);

QString totalText(qint64 total); // "1h 01m"
QString hint(YourTimeMode mode);
QString modeTitle(YourTimeMode mode);     // menu item: "Bar graph"
QString modeShortName(YourTimeMode mode); // pill: "Bars"
QString modeSymbol(YourTimeMode mode);
QString pauseTitle(bool paused);

// Each app once, with its first share met in the entities' order, largest first.
QList<AppShare> appsPresent(const QList<TimeEntity> &entities);
bool colorKeyShown(TimeGrouping grouping, YourTimeMode mode, const QList<AppShare> &apps);

// The entity with that id, if the list still holds it.
const TimeEntity *find(const QList<TimeEntity> &entities, const std::optional<QString> &id);

} // namespace YourTimeTexts
