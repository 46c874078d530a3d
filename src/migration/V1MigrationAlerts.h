#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The two alerts of the first-generation offer, built but not opened: the caller
// opens them (window-modal over `parent`) and reacts to their answer.
namespace V1MigrationAlerts {
// "Replace Hourloom 1.x?" with "Cancel" (the cancel and escape button) and "OK".
QMessageBox *offer(QWidget *parent, const QString &program);
bool acceptedOffer(const QMessageBox *offer);

// "v1 retired" with the outcome verbatim and one "OK".
QMessageBox *result(QWidget *parent, const QString &message);
// The outcome when no window is left to carry it: a free-standing alert.
void showResultAlone(const QString &message);
}
