/*
 * Builds the welcome sheet around a WelcomeWizard and keeps its "seen" flag in the user defaults.
 * make() gives the wizard a callback that writes the flag, and seen() reads it back.
 */
#include "settings/WelcomeWizardSheet.h"

#include "platform/UserDefaults.h"
#include "settings/WelcomeWizard.h"

#include <QDialog>
#include <QVBoxLayout>

namespace WelcomeWizardSheet {

bool seen()
{
    // A settings file that can't be used counts as seen; the short circuit then also skips opening
    // it.
    return UserDefaults::fileUnusable() || UserDefaults::open()->value(seenKey, false).toBool();
}

QDialog *make(QWidget *parent, WelcomeWizard::Services services)
{
    auto *sheet = new QDialog(parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    sheet->setWindowTitle(QStringLiteral("Welcome to Hourloom"));
    sheet->setAccessibleName(sheet->windowTitle());
    layout->addWidget(new WelcomeWizard(services, [sheet] {
        // Recorded before accept(), because closing the sheet also sets off its deletion.
        UserDefaults::open()->setValue(seenKey, true);
        sheet->accept();
    }, sheet));
    return sheet;
}

} // namespace WelcomeWizardSheet
