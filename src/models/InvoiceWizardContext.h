#pragma once

#include "engine/ColorToken.h"

#include <QString>
#include <QStringList>

// What the invoice wizard is opened with: one project's client, time and sessions.
// The board fills it; the wizard reads nothing else of the board.
struct InvoiceWizardContext
{
    QString clientName;
    ColorToken clientSwatchColor; // the client's colour, else the hint colour
    qint64 totalSeconds = 0;
    QString defaultProjectTitle;
    QStringList sessionNames;
    bool clearClientDraftAfter = false;

    bool operator==(const InvoiceWizardContext &) const = default;
};
