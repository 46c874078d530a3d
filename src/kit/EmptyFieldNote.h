#pragma once

#include "kit/EmptyStateView.h"

// What a chart shows for a period with nothing to draw: the moon and a line of
// text, centred in at least 240 px of height.
class EmptyFieldNote : public EmptyStateView
{
    Q_OBJECT
public:
    explicit EmptyFieldNote(const QString &message, QWidget *parent = nullptr);
};
