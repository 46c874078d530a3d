#pragma once

#include <QColor>
#include <QStringView>
#include <optional>

// A profile's colour text: "#RRGGBB" or "RRGGBB", nothing else. Stricter than
// QColor's own parser, which also takes names, three and eight digits. The same
// colour serves the screens and the PDF.
std::optional<QColor> colorFromBrandHex(QStringView text);
