#pragma once

#include <QString>

class BrandAlert;
class QWidget;

// The two alerts of the first-generation offer, built but not opened: the caller
// presents them (window-modal over `parent`, or alone without one) and reacts to
// their answer.
namespace V1MigrationAlerts {
// "Replace Hourloom 1.x?" with "Cancel" (the cancel and escape button) and "OK".
BrandAlert *offer(QWidget *parent, const QString &program);
bool acceptedOffer(const BrandAlert *offer);

// "v1 retired" with the outcome verbatim and one "OK".
BrandAlert *result(QWidget *parent, const QString &message);
// The outcome when no window is left to carry it: a free-standing alert.
void showResultAlone(const QString &message);
}
