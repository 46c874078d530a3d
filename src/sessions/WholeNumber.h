#pragma once

#include <QStringView>
#include <optional>

// A whole number typed into a field: an optional "+" or "-" followed by ASCII digits
// and nothing else (no blanks, no decimal point, no grouping), within 64 bits.
// Anything else is none.
std::optional<qint64> readWholeNumber(QStringView text);
