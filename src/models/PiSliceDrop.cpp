/*
 * Carries a slice as plain text both ways; null data or data without text gives no slice.
 */
#include "models/PiSliceDrop.h"

#include <QMimeData>
#include <optional>

QMimeData *PiSliceDrop::toMimeData() const
{
    auto *data = new QMimeData;
    data->setText(token);
    return data;
}

std::optional<PiSliceDrop> PiSliceDrop::fromMimeData(const QMimeData *data)
{
    if (!data || !data->hasText())
        return std::nullopt;
    return PiSliceDrop{data->text()};
}
