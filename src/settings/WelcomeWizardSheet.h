#pragma once

#include "settings/WelcomeWizard.h"

#include <QString>

class QDialog;
class QWidget;

// The welcome wizard in a window-modal sheet. "Get started" records that the
// welcome was seen and closes the sheet; any other way out leaves that unrecorded,
// so the wizard comes back at the next opening of the window.
namespace WelcomeWizardSheet {
inline const QString seenKey = QStringLiteral("v2_welcome_seen");

bool seen();
// Built, not opened; it deletes itself when closed.
QDialog *make(QWidget *parent, WelcomeWizard::Services services);
}
