#pragma once

#include <QString>
#include <optional>

class QMimeData;

// The pie game's drag payload: plain text, so any text dropped on the feed zone
// counts as a slice, and the dashboard's own slice reads "slice" elsewhere.
struct PiSliceDrop
{
    QString token = QStringLiteral("slice");

    QMimeData *toMimeData() const;
    // Any plain text is a slice; nothing else is.
    static std::optional<PiSliceDrop> fromMimeData(const QMimeData *data);
};
